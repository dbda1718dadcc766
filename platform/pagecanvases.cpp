#include "platform/pagecanvases.h"

#include "platform/pagesize.h"

PageCanvases::PageCanvases()
    : page_(QSize(kPageWidth, kPageHeight)),
      // Page-sized, so a page fitted or stretched here keeps all of its rows.
      fitting_(QSize(kPageWidth, kPageHeight))
{
    page_.setObjectName(QStringLiteral("PageCanvas"));
    page_.setPersistent(true);
    fitting_.setObjectName(QStringLiteral("Picture6"));
}
