#pragma once

#include <QWidget>

// The start window: new book, open, template, read, exit.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);
};
