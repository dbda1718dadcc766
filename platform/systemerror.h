#pragma once

#include <QString>

// The reason for a failed file operation, for messages: "磁盘已满" for a full disk or an
// exhausted quota, the system's own text for anything else.
QString SystemErrorText(int errorNumber);
