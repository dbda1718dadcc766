#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

// Shared by the benchmarks.

// Page n of a sample book: a page-sized picture that compresses like a photograph (colour
// gradients under noise), different for every n.
QImage SamplePage(int n);
// The same page as the JPEG bytes a page file holds.
QByteArray SamplePageJpeg(int n);

// The fastest of a few runs of work, each after setUp: the least disturbed by the rest of the
// machine. In milliseconds.
double BestMilliseconds(int runs, const std::function<void()>& setUp, const std::function<void()>& work);
