#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// Certificates made with the openssl command for this test run, once per
// process: a certificate authority, a server certificate it signed for
// 127.0.0.1, and two that a client trusting only that authority must refuse.
class TestCertificates
{
public:
    struct Pair {
        QSslCertificate certificate;
        QSslKey key;
    };

    static const TestCertificates& get();

    bool ok = false;
    QString error; // what openssl said when something failed

    QList<QSslCertificate> authority; // the CA the clients under test trust
    QList<QByteArray> authorityPem;   // the same, as the clients take it
    Pair server;                      // signed by it, for 127.0.0.1
    Pair selfSigned;                  // for 127.0.0.1, signed by nobody trusted
    Pair otherHost;                   // signed by the CA, but for another host name

private:
    TestCertificates();
};
