/*
 * Checks the book key derivation against OpenSSL's PBKDF2 with HMAC-SHA1 and 64000 rounds, over
 * every pairing of six passwords and three salts. It then turns the derived key into the raw hex
 * key, using the salt read from the first bytes of a real book file. Finally it checks that this
 * key opens that file in SQLCipher and that a table in it can be read.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include "bookstore/bookkey.h"
#include "bookstore/bookpassword.h"
#include "tests/bookstore/bookfixtures.h"
#include "tests/support/tempfolder.h"

namespace {

// Computes the expected key on its own with OpenSSL, into a buffer of kBookKeyBytes; the OpenSSL
// function returns 1 on success, hence the comparison with 1.
QByteArray LibraryKey(const QByteArray& password, const QByteArray& salt)
{
    QByteArray key(kBookKeyBytes, '\0');
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     64000, kBookKeyBytes, reinterpret_cast<unsigned char*>(key.data())),
              1);
    return key;
}

// The key is the one the library derives, for passwords shorter and longer than a hash block
// (a longer one is hashed first) and for any salt.
TEST(BookKey, IsTheKeyTheLibraryDerives)
{
    const QByteArray salts[] = {QByteArray(kBookSaltBytes, '\0'), QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"),
                                QByteArray(kBookSaltBytes, '\xff')};
    // The passwords cover an empty one and a multi-byte UTF-8 one, plus lengths around SHA-1's
    // 64-byte block: 64 bytes is used as it stands, while 65 and 200 bytes exceed the block.
    const QByteArray passwords[] = {DefaultBookPassword().toUtf8(), QByteArray(), QStringLiteral("书本密码").toUtf8(),
                                    QByteArray(64, 'p'), QByteArray(65, 'p'), QByteArray(200, 'q')};
    for (const QByteArray& password : passwords) {
        for (const QByteArray& salt : salts) {
            SCOPED_TRACE(password.toHex().toStdString() + " / " + salt.toHex().toStdString());
            EXPECT_EQ(DeriveBookKey(password, salt).toHex(), LibraryKey(password, salt).toHex());
        }
    }
}

// The raw key opens a book keyed with the password, as SQLCipher takes it: key and salt in hex.
TEST(BookKey, TheRawKeyOpensABookMadeWithThePassword)
{
    TempFolder temp;
    const QString path = temp.file(QStringLiteral("书.gc"));
    makeBook(path, 2).reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An SQLCipher database begins with its salt, so the first kBookSaltBytes bytes of the file
    // are the salt the book was keyed with.
    const QByteArray salt = file.read(kBookSaltBytes);
    QByteArray raw = RawBookKey(DeriveBookKey(DefaultBookPassword().toUtf8(), salt), salt);
    EXPECT_TRUE(raw.startsWith("x'"));
    // The raw key is "x'", then two hex digits for each key byte and each salt byte, then the
    // closing quote; with 32 and 16 bytes that comes to 2 + 96 + 1 = 99.
    EXPECT_EQ(raw.size(), 2 + 2 * (kBookKeyBytes + kBookSaltBytes) + 1);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(db, raw.constData(), int(raw.size())), SQLITE_OK);
    // The raw key is wiped as soon as sqlite3_key has taken it, and WipeSecret is expected to
    // leave the array empty.
    WipeSecret(raw);
    EXPECT_TRUE(raw.isEmpty());
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA cipher_compatibility = 3; SELECT count(*) FROM tupian", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace
