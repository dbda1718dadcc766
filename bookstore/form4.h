#pragma once

#include "bookstore/startcommands.h"
#include "platform/borderlesswindow.h"

class QLineEdit;

// The start window: new book, open, template, read, exit.
class Form4 : public BorderlessWindow {
    Q_OBJECT

public:
    explicit Form4(ReadBookCommand readBook = {}, QWidget* parent = nullptr);

    void Command1_Click(); // 打开
    void Command2_Click(); // 新建
    void Command3_Click(); // 退出
    void Command4_Click(); // 模版
    void Command5_Click(); // 看书

protected:
    // Closed any other way than by handing over to the editor, the program ends as on "退出".
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(const StartOutcome& outcome);

    ReadBookCommand readBook_;
    QLineEdit* Text1_;
    bool handingOver_ = false;
};
