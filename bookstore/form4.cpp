#include "bookstore/form4.h"

#include <QPushButton>

namespace {
// Positions and sizes in twips; 15 twips are one pixel.
QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}
} // namespace

Form4::Form4(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Folvenn"));
    setFixedSize(fromTwips(0, 0, 4440, 4455).size());

    struct ButtonPlace {
        const char* name;
        const char* caption;
        int left;
    };
    // The commands behind the first four buttons come with the windows they open.
    const ButtonPlace buttons[] = {{"Command2", "新建", 200},
                                   {"Command1", "打开", 1020},
                                   {"Command4", "模版", 1840},
                                   {"Command5", "看书", 2660},
                                   {"Command3", "退出", 3480}};
    for (const ButtonPlace& place : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setGeometry(fromTwips(place.left, 3840, 750, 375));
        button->setEnabled(false);
    }
    auto* exit = findChild<QPushButton*>(QStringLiteral("Command3"));
    exit->setEnabled(true);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}
