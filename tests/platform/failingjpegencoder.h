#pragma once

#include "platform/jpegencoder.h"

// An encoder that always fails with the given status, as an unavailable one would.
class FailingJpegEncoder : public JpegEncoder {
public:
    explicit FailingJpegEncoder(int status) : status_(status) {}
    bool encode(const QImage&, int, QByteArray&, int& errorStatus) const override
    {
        errorStatus = status_;
        return false;
    }

private:
    int status_;
};
