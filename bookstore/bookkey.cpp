#include "bookstore/bookkey.h"

// The one-shot SHA-1 functions copy a plain state; the streaming ones allocate for each round.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRounds = 64000;

// HMAC-SHA1 with its key's inner and outer pads hashed once.
class Hmac {
public:
    explicit Hmac(const QByteArray& key)
    {
        unsigned char block[SHA_CBLOCK] = {};
        if (key.size() > SHA_CBLOCK)
            SHA1(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()), block);
        else
            std::memcpy(block, key.constData(), size_t(key.size()));
        unsigned char inner[SHA_CBLOCK], outer[SHA_CBLOCK];
        for (int i = 0; i < SHA_CBLOCK; ++i) {
            inner[i] = block[i] ^ 0x36;
            outer[i] = block[i] ^ 0x5c;
        }
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, inner, sizeof inner);
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, outer, sizeof outer);
        OPENSSL_cleanse(block, sizeof block);
        OPENSSL_cleanse(inner, sizeof inner);
        OPENSSL_cleanse(outer, sizeof outer);
    }
    ~Hmac()
    {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }

    void mac(const unsigned char* message, size_t size, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        SHA_CTX context = inner_;
        SHA1_Update(&context, message, size);
        unsigned char digest[SHA_DIGEST_LENGTH];
        SHA1_Final(digest, &context);
        context = outer_;
        SHA1_Update(&context, digest, sizeof digest);
        SHA1_Final(out, &context);
        OPENSSL_cleanse(&context, sizeof context);
    }

private:
    SHA_CTX inner_;
    SHA_CTX outer_;
};

} // namespace

QByteArray DeriveBookKey(const QByteArray& password, const QByteArray& salt)
{
    const Hmac hmac(password);
    QByteArray key(kBookKeyBytes, Qt::Uninitialized);
    unsigned char message[kBookSaltBytes + 4];
    unsigned char round[SHA_DIGEST_LENGTH], sum[SHA_DIGEST_LENGTH];
    for (int block = 1; (block - 1) * SHA_DIGEST_LENGTH < kBookKeyBytes; ++block) {
        // U1 = HMAC(salt || block number, big-endian); Un = HMAC(Un-1); the block is their xor.
        const size_t saltBytes = size_t(std::min<qsizetype>(salt.size(), kBookSaltBytes));
        std::memcpy(message, salt.constData(), saltBytes);
        const unsigned char number[4] = {0, 0, 0, static_cast<unsigned char>(block)};
        std::memcpy(message + saltBytes, number, sizeof number);
        hmac.mac(message, saltBytes + sizeof number, round);
        std::memcpy(sum, round, sizeof sum);
        for (int n = 1; n < kRounds; ++n) {
            hmac.mac(round, sizeof round, round);
            for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
                sum[i] ^= round[i];
        }
        const int offset = (block - 1) * SHA_DIGEST_LENGTH;
        std::memcpy(key.data() + offset, sum, size_t(std::min(SHA_DIGEST_LENGTH, kBookKeyBytes - offset)));
    }
    OPENSSL_cleanse(round, sizeof round);
    OPENSSL_cleanse(sum, sizeof sum);
    return key;
}

QByteArray RawBookKey(const QByteArray& key, const QByteArray& salt)
{
    QByteArray hex = key.toHex();
    QByteArray raw;
    raw.reserve(2 + hex.size() + 2 * salt.size() + 1);
    raw.append("x'").append(hex).append(salt.toHex()).append('\'');
    WipeSecret(hex);
    return raw;
}

void WipeSecret(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}
