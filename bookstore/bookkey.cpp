#include "bookstore/bookkey.h"

// The one-shot SHA-1 functions copy a plain state; the streaming ones allocate for each round.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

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
        layOutBlock();
    }
    ~Hmac()
    {
        OPENSSL_cleanse(block_, sizeof block_);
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

    // The same for a message of one digest, as every round after the first hashes: each hash
    // is then a single compression of a block laid out once, without the streaming calls'
    // copying and padding per round.
    void macDigest(const unsigned char message[SHA_DIGEST_LENGTH], unsigned char out[SHA_DIGEST_LENGTH])
    {
        std::memcpy(block_, message, SHA_DIGEST_LENGTH);
        compress(inner_, out);
        std::memcpy(block_, out, SHA_DIGEST_LENGTH);
        compress(outer_, out);
    }

private:
    // One compression of block_ from a pad's state: the digest of the pad and a digest.
    void compress(const SHA_CTX& pad, unsigned char out[SHA_DIGEST_LENGTH])
    {
        SHA_CTX context = pad;
        SHA1_Transform(&context, block_);
        const SHA_LONG state[5] = {context.h0, context.h1, context.h2, context.h3, context.h4};
        for (int i = 0; i < 5; ++i) {
            out[4 * i] = static_cast<unsigned char>(state[i] >> 24);
            out[4 * i + 1] = static_cast<unsigned char>(state[i] >> 16);
            out[4 * i + 2] = static_cast<unsigned char>(state[i] >> 8);
            out[4 * i + 3] = static_cast<unsigned char>(state[i]);
        }
        OPENSSL_cleanse(&context, sizeof context);
    }

    // A digest after a 64-byte pad, padded as SHA-1 pads: 0x80, zeros, the bit length
    // (64 + 20 bytes = 672 bits) big-endian at the end.
    void layOutBlock()
    {
        std::memset(block_, 0, sizeof block_);
        block_[SHA_DIGEST_LENGTH] = 0x80;
        block_[SHA_CBLOCK - 2] = 0x02;
        block_[SHA_CBLOCK - 1] = 0xa0;
    }

    unsigned char block_[SHA_CBLOCK];

    SHA_CTX inner_;
    SHA_CTX outer_;
};

// Block number of the key (from 1): U1 = HMAC(salt || number, big-endian); Un = HMAC(Un-1);
// the block is their xor.
void deriveBlock(Hmac hmac, const QByteArray& salt, int number, unsigned char block[SHA_DIGEST_LENGTH])
{
    unsigned char message[kBookSaltBytes + 4];
    const size_t saltBytes = size_t(std::min<qsizetype>(salt.size(), kBookSaltBytes));
    std::memcpy(message, salt.constData(), saltBytes);
    const unsigned char big[4] = {0, 0, 0, static_cast<unsigned char>(number)};
    std::memcpy(message + saltBytes, big, sizeof big);
    unsigned char round[SHA_DIGEST_LENGTH];
    hmac.mac(message, saltBytes + sizeof big, round);
    std::memcpy(block, round, SHA_DIGEST_LENGTH);
    for (int n = 1; n < kRounds; ++n) {
        hmac.macDigest(round, round);
        for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
            block[i] ^= round[i];
    }
    OPENSSL_cleanse(round, sizeof round);
}

} // namespace

QByteArray DeriveBookKey(const QByteArray& password, const QByteArray& salt)
{
    const Hmac hmac(password);
    constexpr int kBlocks = (kBookKeyBytes + SHA_DIGEST_LENGTH - 1) / SHA_DIGEST_LENGTH;
    unsigned char blocks[kBlocks][SHA_DIGEST_LENGTH];
    // The blocks do not depend on each other: each but the first is derived on a thread of its
    // own, which halves the time every opening of a book waits on two cores.
    std::vector<std::thread> others;
    for (int b = 1; b < kBlocks; ++b) {
        try {
            others.emplace_back([&, b] { deriveBlock(hmac, salt, b + 1, blocks[b]); });
        } catch (const std::system_error&) {
            deriveBlock(hmac, salt, b + 1, blocks[b]);  // no thread to be had: one after the other
        }
    }
    deriveBlock(hmac, salt, 1, blocks[0]);
    for (std::thread& other : others)
        other.join();
    QByteArray key(kBookKeyBytes, Qt::Uninitialized);
    std::memcpy(key.data(), blocks, size_t(kBookKeyBytes));
    OPENSSL_cleanse(blocks, sizeof blocks);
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
