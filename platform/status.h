#pragma once

#include <QString>

// The outcome of an operation that can fail: ok, or a message a window can show.
// Nothing throws across layers; callers check the status instead.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(QString message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    Status() = default;
    explicit Status(QString message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    QString message_;
};
