/*
 * Records what was asked instead of opening any window: each call adds one entry to asked, and
 * pages and places go to their lists in call order. Only showPageEditor touches a real widget, and
 * only when pageEditor is set.
 */
#include "tests/support/fakeappwindows.h"

#include <QWidget>

// A null at still shows the editor but records no place.
void FakeAppWindows::showPageEditor(const QPoint* at)
{
    asked << QStringLiteral("showPageEditor");
    if (at)
        places << *at;
    if (pageEditor) {
        if (at)
            pageEditor->move(*at);
        pageEditor->show();
    }
}

void FakeAppWindows::showPrintedPage(int page)
{
    asked << QStringLiteral("showPrintedPage");
    printedPages << page;
}

void FakeAppWindows::openFreeTextPrinter(const QPoint& at)
{
    asked << QStringLiteral("openFreeTextPrinter");
    places << at;
}

void FakeAppWindows::openTextColourPicker(bool afresh)
{
    asked << (afresh ? QStringLiteral("openTextColourPicker afresh") : QStringLiteral("openTextColourPicker"));
}
