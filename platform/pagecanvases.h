#pragma once

#include "platform/surface.h"

// The two page-sized canvases that pages are composed on off screen: the page canvas, whose
// drawing persists, and the fitting canvas that brings a picture to the page's size. The editor's commands and the typesetter share one pair.
class PageCanvases {
public:
    PageCanvases();

    Surface& page() { return page_; }
    Surface& fitting() { return fitting_; }

private:
    Surface page_;
    Surface fitting_;
};
