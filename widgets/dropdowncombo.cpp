#include "widgets/dropdowncombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

DropDownCombo::DropDownCombo(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    // The combo box would also pick a typed entry when its edit field is finished (Enter,
    // leaving it); typing is not choosing, so cut those off.
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void DropDownCombo::showPopup()
{
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

DropDownCombo* AddDropDownCombo(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* combo = new DropDownCombo(QString::fromLatin1(name), parent);
    combo->setGeometry(place);
    combo->setEditText(text);
    return combo;
}
