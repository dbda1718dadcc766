#include "widgets/controlplacement.h"

#include <QLabel>
#include <QPushButton>

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QLabel* PlaceLabel(QLabel* label, const char* name, QRect place)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}
