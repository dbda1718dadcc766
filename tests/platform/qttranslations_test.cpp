#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "platform/qttranslations.h"

namespace {

class QtChinese : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallQtChineseTranslations(); }
};

QStringList buttonTexts(const QDialogButtonBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    return texts;
}

TEST_F(QtChinese, TheSaveDialogSpeaksChinese)
{
    QFileDialog dialog(nullptr, QStringLiteral("另存为"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QStringList texts = buttonTexts(*buttons);
    EXPECT_TRUE(texts.contains(QStringLiteral("保存(&S)")) || texts.contains(QStringLiteral("保存")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(u'|').toStdString();
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_FALSE(labels.join(u'|').contains(QStringLiteral("Look in"))) << labels.join(u'|').toStdString();
}

TEST_F(QtChinese, MessageBoxesAnswerWithChineseButtons)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Folvenn"), QStringLiteral("保存完毕！"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

TEST_F(QtChinese, TextBoxMenusSpeakChinese)
{
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("复制"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Copy"))) << texts.join(u'|').toStdString();
}

} // namespace
