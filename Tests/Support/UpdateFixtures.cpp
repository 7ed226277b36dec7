/*
 * Builds what an update test needs: a signing key, a gzipped tar archive, a feed that describes
 * releases, and an installed program on disk. The archive and the feed are made in memory and
 * returned as strings, so a test can sign the archive's bytes and put the Base64 signature into a
 * feed item's enclosure. programEntries and makeInstall use the same bin/kelmar script, which
 * prints its build, so running it tells which build is in place.
 */
#include "Support/UpdateFixtures.h"

#include "TalvixCore/Foundation/Support/Base64.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace talvix::test {

namespace fs = std::filesystem;

// Makes a new random key for each object, so a signature from one object does not verify with the
// public key of another.
TestSigningKey::TestSigningKey()
{
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key_) != 1)
        throw std::runtime_error("Cannot make an Ed25519 key.");
}

TestSigningKey::~TestSigningKey()
{
    // The object owns the key, which must outlive every call to sign and publicKeyBase64.
    EVP_PKEY_free(key_);
}

std::string TestSigningKey::publicKeyBase64() const
{
    // A raw Ed25519 public key is 32 bytes, without the ASN.1 wrapping of a PEM or DER key; Base64
    // makes that 44 characters.
    std::string raw(32, '\0');
    std::size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &size);
    return Base64::encode(raw);
}

std::string TestSigningKey::sign(const std::string& bytes) const
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // An Ed25519 signature has a fixed 64 bytes, so the buffer needs no size query first.
    std::string signature(64, '\0');
    std::size_t size = signature.size();
    // The digest stays null because Ed25519 does its own hashing, and the message goes in with one
    // call because OpenSSL offers no piecewise signing for this key type.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        throw std::runtime_error("Cannot sign.");
    return signature;
}

std::string TestSigningKey::signBase64(const std::string& bytes) const
{
    return Base64::encode(sign(bytes));
}

// Writes the entries in the given order and with their paths unchanged, so a test can also make
// archives with odd paths, links or special files. Nothing is read from or created on disk.
std::string makeTarGz(const std::vector<ArchiveEntry>& entries)
{
    std::string output;
    const std::unique_ptr<struct archive, decltype(&archive_write_free)> archive(archive_write_new(),
                                                                                 &archive_write_free);
    archive_write_add_filter_gzip(archive.get());
    archive_write_set_format_pax_restricted(archive.get());
    // Otherwise libarchive fills the last block up to its full size, which would leave padding
    // after the gzip data.
    archive_write_set_bytes_in_last_block(archive.get(), 1);
    archive_write_open(
        archive.get(), &output, nullptr,
        [](struct archive*, void* self, const void* data, size_t size) -> la_ssize_t {
            // libarchive hands over compressed blocks as they fill up; the string arrives as the
            // client pointer because a C callback cannot capture. Returning the full size says
            // that all of it was taken.
            static_cast<std::string*>(self)->append(static_cast<const char*>(data), size);
            return static_cast<la_ssize_t>(size);
        },
        nullptr);
    for (const ArchiveEntry& item : entries) {
        const std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                                         &archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.path.c_str());
        archive_entry_set_perm(entry.get(), static_cast<mode_t>(item.mode));
        switch (item.kind) {
        case ArchiveEntry::Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // A tar header comes before the data and states its length, so the size must be known
            // before the header is written.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.contents.size()));
            break;
        case ArchiveEntry::Kind::folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ArchiveEntry::Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            // For both kinds of link `contents` holds the target, not file data.
            archive_entry_set_symlink(entry.get(), item.contents.c_str());
            break;
        case ArchiveEntry::Kind::hardlink:
            // A hard link is a regular file entry that names an earlier path; it gets no size, and
            // no data is written for it below.
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_hardlink(entry.get(), item.contents.c_str());
            break;
        case ArchiveEntry::Kind::fifo:
            archive_entry_set_filetype(entry.get(), AE_IFIFO);
            break;
        case ArchiveEntry::Kind::device:
            archive_entry_set_filetype(entry.get(), AE_IFCHR);
            // The device number exists only in the entry's header; no node is made on this
            // machine.
            archive_entry_set_rdev(entry.get(), makedev(1, 3));
            break;
        }
        archive_write_header(archive.get(), entry.get());
        if (item.kind == ArchiveEntry::Kind::file)
            archive_write_data(archive.get(), item.contents.data(), item.contents.size());
    }
    // Closing writes the end of the archive and flushes the gzip filter into `output`, so it has
    // to happen before the return.
    archive_write_close(archive.get());
    return output;
}

std::vector<ArchiveEntry> programEntries(const std::string& build)
{
    // The build appears in both files, so two builds differ in content while their paths stay the
    // same. Only "bin" has a folder entry; share/doc/kelmar has to be created by whoever unpacks
    // the file below it.
    return {{"bin", ArchiveEntry::Kind::folder, "", 0755},
            {"bin/kelmar", ArchiveEntry::Kind::file, "#!/bin/sh\necho " + build + "\n", 0755},
            {"share/doc/kelmar/README", ArchiveEntry::Kind::file, "Kelmar build " + build + "\n", 0644}};
}

// Puts the texts in as they are, without escaping, so a caller must pass text that is already
// valid XML, or broken text on purpose. An optional field that is not set leaves its element out,
// while one set to an empty string still writes the element.
std::string feedDocument(const std::vector<FeedItemText>& items)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<rss version=\"2.0\" xmlns:kelmar=\"https://kelmar.example/xml/update-feed\">\n"
                      "<channel><title>Kelmar</title>\n";
    for (const FeedItemText& item : items) {
        xml += "<item><title>Kelmar " + item.displayVersion + "</title>\n";
        if (item.pubDate) xml += "<pubDate>" + *item.pubDate + "</pubDate>\n";
        xml += "<kelmar:version>" + item.version + "</kelmar:version>\n";
        // An empty display version drops this element, but the title stays and reads "Kelmar "
        // with nothing after it.
        if (!item.displayVersion.empty())
            xml += "<kelmar:displayVersion>" + item.displayVersion + "</kelmar:displayVersion>\n";
        if (item.description) {
            xml += "<description";
            // The format is an attribute of the description, so it is ignored for an item without
            // one.
            if (item.format) xml += " kelmar:format=\"" + *item.format + "\"";
            // CDATA lets the notes hold HTML tags unescaped; the text itself must not contain
            // "]]>", which would end the section early.
            xml += "><![CDATA[" + *item.description + "]]></description>\n";
        }
        if (item.notesLink) xml += "<kelmar:notesLink>" + *item.notesLink + "</kelmar:notesLink>\n";
        if (item.link) xml += "<link>" + *item.link + "</link>\n";
        if (item.critical) xml += "<kelmar:critical/>\n";
        if (item.informationOnly) xml += "<kelmar:informationOnly/>\n";
        if (item.enclosure) {
            xml += "<enclosure url=\"" + item.enclosureURL + "\"";
            // The length is text, not a number, so a test can state a wrong or unreadable one.
            if (item.length) xml += " length=\"" + *item.length + "\"";
            xml += " type=\"application/gzip\" kelmar:signature=\"" + item.signature + "\"/>\n";
        }
        xml += "</item>\n";
    }
    return xml + "</channel></rss>\n";
}

// Lays out versions/<build>/bin/kelmar below `root` and points `current` at that build. Called for
// "1" and then "2", it leaves both builds in place with `current` leading to versions/2.
void makeInstall(const fs::path& root, const std::string& build)
{
    fs::create_directories(root / "versions" / build / "bin");
    // The unnamed stream closes at the end of this statement, so the script is complete before its
    // mode is set.
    std::ofstream(root / "versions" / build / "bin" / "kelmar") << "#!/bin/sh\necho " << build << "\n";
    fs::permissions(root / "versions" / build / "bin" / "kelmar", fs::perms(0755));
    fs::permissions(root, fs::perms(0700));
    std::error_code ignored;
    // Removes the link itself, not the build it points to. Creating a symlink fails where one
    // exists, so a second call needs this; on the first call there is nothing to remove, which is
    // no error.
    fs::remove(root / "current", ignored);
    // The target is relative to the folder of the link, so the install still works after `root` is
    // moved or renamed.
    fs::create_directory_symlink(fs::path("versions") / build, root / "current");
}

} // namespace talvix::test
