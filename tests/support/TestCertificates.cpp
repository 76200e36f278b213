#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace
{

// Key options for every req call: a new P-256 EC key, written without a passphrase (-nodes) so it
// loads as is. load() reads keys as QSsl::Ec, so the key type here must stay EC.
const QStringList kKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// The working directory is the folder, so the relative file names in the arguments are read and
// written there. The call fails on a 60 s timeout, a crash or a nonzero exit, and error then gets
// the command line, Qt's error string and openssl's stderr. error must not be null.
bool run(const QString& folder, const QStringList& arguments, QString* error)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl ") + arguments.join(u' ') + QStringLiteral(": ") +
                 openssl.errorString() + u' ' +
                 QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

// An empty array when the file cannot be opened; the caller then sees a null certificate or key.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // True only when every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A key and a certificate signing request, then the certificate signed by the CA.
bool signedByCa(const QString& folder, const QString& name, const QByteArray& altName,
                QString* error)
{
    // The extension file that x509 -req applies: the given subjectAltName, not a CA, server
    // authentication only.
    const QString ext = name + QStringLiteral(".ext");
    // A failed write returns false without setting error.
    if (!writeText(folder + u'/' + ext, "subjectAltName=" + altName +
                                            "\nbasicConstraints=CA:FALSE"
                                            "\nextendedKeyUsage=serverAuth\n"))
        return false;
    // req writes name.key and name.csr with CN=name; x509 -req then signs the request with ca.crt
    // and ca.key for two days. -CAcreateserial creates the CA's serial file on the first signing.
    // The && skips signing when the request failed.
    return run(folder,
               QStringList{"req"} + kKey +
                   QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj",
                               "/CN=" + name},
               error) &&
           run(folder,
               {"x509", "-req", "-in", name + ".csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", name + ".crt", "-days", "2", "-extfile", ext},
               error);
}

// Reads name.crt and name.key from the folder as PEM; a missing file gives a null certificate or
// key, not an error.
TestCertificates::Pair load(const QString& folder, const QString& name)
{
    return {QSslCertificate(read(folder + u'/' + name + ".crt"), QSsl::Pem),
            QSslKey(read(folder + u'/' + name + ".key"), QSsl::Ec, QSsl::Pem)};
}

} // namespace

const TestCertificates& TestCertificates::get()
{
    // A function-local static: built on the first call, thread-safe under C++11, and the same
    // object afterwards. A failed build is kept for the rest of the process too.
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    // The QTemporaryDir deletes the folder and every openssl file when the constructor ends.
    QTemporaryDir dir;
    const QString f = dir.path();
    // The CA must come first, because signedByCa reads ca.crt and ca.key. The chain of && stops at
    // the first failing step and leaves that step's message in error.
    ok = run(f,
             QStringList{"req", "-x509"} + kKey +
                 QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj",
                             "/CN=Kestrin Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                             "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
             &error) &&
         signedByCa(f, "server", "IP:127.0.0.1", &error) &&
         signedByCa(f, "otherhost", "DNS:ewus.example.org", &error) &&
         run(f,
             QStringList{"req", "-x509"} + kKey +
                 QStringList{"-keyout", "self.key", "-out", "self.crt", "-days", "2", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
             &error);
    if (!ok)
        return;
    // fromPath reads every certificate in ca.crt, and authorityPem gets each one back as PEM
    // bytes.
    authority = QSslCertificate::fromPath(f + QStringLiteral("/ca.crt"));
    for (const QSslCertificate& c : std::as_const(authority))
        authorityPem += c.toPem();
    server = load(f, "server");
    otherHost = load(f, "otherhost");
    selfSigned = load(f, "self");
    // ok is worked out again because openssl can succeed and still write files that Qt cannot
    // load. This checks the CA list, the server's certificate and key, and the keys of the other
    // two pairs.
    ok = !authority.isEmpty() && !server.certificate.isNull() && !server.key.isNull() &&
         !otherHost.key.isNull() && !selfSigned.key.isNull();
    if (!ok)
        error = QStringLiteral("the certificates made by openssl do not load");
}
