/*
 * Serves canned HTTPS/1.1 answers over a QSslServer with the given certificate and key, and never
 * asks the client for a certificate. onConnection takes each connection the server hands out and
 * routes its readyRead to onReadyRead. onReadyRead parses the head and a body of Content-Length
 * bytes into a Request, appends it to requests and passes it to reply(). reply() writes the Answer
 * queued for the target, after delayMs when one is set. handshakesStarted counts every connection
 * that began TLS, so a client that rejects the certificate is still counted though it makes no
 * request.
 */
#include "TestHttpsServer.h"
#include "TestHttpServer.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

QByteArray TestHttpsServer::Request::header(const QByteArray& name) const
{
    // A linear search that returns the first matching header, so a repeated header gives its first
    // value.
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return QByteArray();
}

TestHttpsServer::TestHttpsServer(const QSslCertificate& certificate, const QSslKey& key)
{
    // Starting from the default configuration keeps the platform's protocols and ciphers.
    // VerifyNone means the server never asks for or checks a client certificate.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    // Counted from the server's own signal, before any request, so a client that later refuses the
    // certificate still adds one.
    connect(&m_server, &QSslServer::startedEncryptionHandshake, this,
            [this] { ++handshakesStarted; });
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this,
            &TestHttpsServer::onConnection);
}

bool TestHttpsServer::start()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpsServer::address() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
}

void TestHttpsServer::answer(const QString& pathAndQuery, const Answer& answer)
{
    m_answers[pathAndQuery].append(answer);
}

void TestHttpsServer::onConnection()
{
    // The cast gives the QSslSocket behind the QTcpSocket pointer; a null pointer ends the loop.
    while (auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
        socket->setParent(this);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // In the server's context: a socket still open when the server goes
        // is deleted with it, after the server's own members.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Data that is already waiting when readyRead is connected may not raise that signal
        // again, so it is read here.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void TestHttpsServer::onReadyRead(QSslSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    // The head is split on LF. The first line is trimmed, and each header line loses its trailing
    // CR.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        // A line with no colon gives -1 here, so the whole line becomes both the name and the
        // trimmed value.
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // Only Content-Length says how many body bytes to wait for; with none, the body is empty.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The head stays in the buffer and is parsed again from the start on the next readyRead. With
    // Content-Length 10 and 4 body bytes in, this waits for 6 more.
    if (buffer.size() < end + 4 + length)
        return; // the body is still coming
    request.body = buffer.mid(end + 4, length);
    // Removes exactly this request; any bytes after it stay in the buffer.
    buffer.remove(0, end + 4 + length);
    requests.append(request);
    reply(socket, request);
}

void TestHttpsServer::reply(QSslSocket* socket, const Request& request)
{
    // The default is 404; the third member here is delayMs, 0.
    Answer a{404, "Not Found", 0};
    auto it = m_answers.find(QString::fromLatin1(request.target));
    // With two or more answers queued, the front one is taken off; the last one stays and repeats.
    if (it != m_answers.end() && !it->isEmpty())
        a = it->size() > 1 ? it->takeFirst() : it->first();

    const QByteArray length =
        a.endless ? QByteArray() : "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    // Status 500 gets its real reason phrase; every other status gets "X".
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) +
                       (a.status == 500 ? " Internal Server Error" : " X") + "\r\n" +
                       "Content-Type: text/xml;charset=utf-8\r\n" + length +
                       "Connection: close\r\n\r\n" + a.body;
    // A delayed send can run after the client has gone and the socket was deleted; the QPointer
    // then reads null and the send does nothing.
    QPointer<QSslSocket> target(socket);
    const bool endless = a.endless;
    auto send = [target, reply, endless] {
        if (!target)
            return;
        target->write(reply);
        if (endless) {
            sendEndlessly(target);
            return;
        }
        target->flush();
        target->disconnectFromHost();
    };
    // The timer has the socket as its context, so a socket destroyed during the delay takes the
    // timer with it.
    if (a.delayMs > 0)
        QTimer::singleShot(a.delayMs, socket, send);
    else
        send();
}
