/*
 * Starts an HTTPS server on the loopback address with a certificate made in memory, and checks
 * that the client refuses to fetch from it. The server listens on its own thread, which the test
 * stops and joins at the end.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <thread>

namespace talvix {
namespace {

// OpenSSL objects have their own release functions; as deleters they run even when an ASSERT
// leaves the test early.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A certificate for 127.0.0.1 that nobody vouches for.
std::unique_ptr<X509, CertificateFree> selfSigned(EVP_PKEY* key)
{
    std::unique_ptr<X509, CertificateFree> certificate(X509_new());
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from now for one hour, so the dates give no reason for a refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the signing key is the certificate's own. Signing
    // comes last because the signature covers the fields set before it.
    X509_set_issuer_name(certificate.get(), name);
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

TEST(HTTPClientTLSTest, AnUntrustedCertificateIsRefused)
{
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    ASSERT_TRUE(key);
    const auto certificate = selfSigned(key.get());
    httplib::SSLServer server(certificate.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    server.Get("/",
               [](const httplib::Request&, httplib::Response& reply) { reply.set_content("secret", "text/plain"); });
    // Binding before the thread starts makes the port known here, whatever free one was taken.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();

    HTTPClient client(5, "test");
    try {
        client.fetch(URL::parse("https://127.0.0.1:" + std::to_string(port) + "/").value(), 100);
        // Records the failure without leaving the test, so the thread is still joined below;
        // destroying a joinable thread would end the process.
        ADD_FAILURE() << "an untrusted certificate was accepted";
    } catch (const TalvixError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("A secure connection to the server cannot be made"))
            << error.what();
    }
    server.stop();
    serving.join();
}

} // namespace
} // namespace talvix
