#pragma once

#include <QPoint>

class QLineEdit;
class QWidget;

// Where a one-line text box shows the top-left corner of its text, in twips of the page view
// under it: printing there puts the text where the user saw it, whatever the widget style's
// frame and margins, and wherever the page sits in the window.
QPoint TextCornerOnPage(const QLineEdit& box, const QWidget& pageView);
