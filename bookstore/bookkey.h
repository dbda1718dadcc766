#pragma once

#include <QByteArray>

// A book file's key as SQLCipher derives it from the password and the 16-byte salt at the
// start of the file in the format our books use (PBKDF2 with HMAC-SHA1, 64,000 rounds, 32
// bytes). Derived here with the hash's state before each round kept, instead of rebuilt for
// every round as the library does, it costs a third of the time every opening of a book pays.
constexpr int kBookSaltBytes = 16;
constexpr int kBookKeyBytes = 32;
QByteArray DeriveBookKey(const QByteArray& password, const QByteArray& salt);

// The key and salt as SQLCipher takes a raw key: "x'<key in hex><salt in hex>'". Holds the
// key: wipe it with WipeSecret once used.
QByteArray RawBookKey(const QByteArray& key, const QByteArray& salt);

// Overwrites bytes so that no copy of a key stays behind in freed memory.
void WipeSecret(QByteArray& bytes);
