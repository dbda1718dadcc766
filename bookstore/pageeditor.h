#pragma once

// What the page editor window offers the windows that print onto its pages, so that they
// can show a printed page without knowing the editor's class.
class PageEditor {
public:
    virtual ~PageEditor() = default;
    // Shows page as the current page without changing pages: the page number shown, the page
    // list's text and the page view's picture of the page file.
    virtual void showPrintedPage(int page) = 0;
};
