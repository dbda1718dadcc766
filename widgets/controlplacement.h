#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Controls placed on a window by name, so tests and the window itself find them.

// A push button with its caption, object name and place.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place);
// Names and places a label; returns it.
QLabel* PlaceLabel(QLabel* label, const char* name, QRect place);
