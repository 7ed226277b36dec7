/*
 * One AddressBook with room for two addresses is filled, updated, overfilled and moved to another
 * crawl. The steps share that book, so each lookup depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Store/CrawlStore/AddressBook.h"

namespace talvix {
namespace {

TEST(AddressBook, RemembersOneCrawlWithinItsCapacity)
{
    AddressBook book(2);
    book.use(1);
    book.remember("https://a.test/", {7, 0});
    book.remember("https://a.test/b", {8, std::nullopt});
    ASSERT_NE(book.find("https://a.test/"), nullptr);
    EXPECT_EQ(book.find("https://a.test/")->id, 7);
    EXPECT_EQ(book.find("https://a.test/b")->depth, std::nullopt);
    // The book is already full here, so an update must not count as a third address.
    book.remember("https://a.test/", {7, 1});
    EXPECT_EQ(book.find("https://a.test/")->depth, 1) << "a known address is updated in place";

    // A third address starts the book over rather than growing it.
    book.remember("https://a.test/c", {9, 2});
    EXPECT_EQ(book.find("https://a.test/"), nullptr);
    EXPECT_EQ(book.find("https://a.test/c")->id, 9);

    book.use(2);
    EXPECT_EQ(book.find("https://a.test/c"), nullptr) << "another crawl's ids are not this one's";
}

} // namespace
} // namespace talvix
