#pragma once

// The page a turn of step pages from page reaches: the turns stop at page 0 and at lastPage.
int TurnedPage(int page, int step, int lastPage);
