/*
 * Serves canned HTTP/1.1 answers on a free localhost port. onConnection takes each accepted socket
 * and routes its readyRead to onReadyRead. onReadyRead gathers bytes per socket in m_buffers until
 * a blank line ends the request head, records the target in requests and picks the Answer that
 * answer() queued for that exact path and query. The answer is written in one of three ways: whole
 * (or cut short) and then closed, one byte per timer tick and then closed, or endlessly until the
 * client goes. A socket's buffer entry is dropped when it disconnects.
 */
#include "TestHttpServer.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

void sendEndlessly(QIODevice* socket)
{
    // The 64 KiB chunk is built once and shared. Each written signal runs one check, and a new
    // chunk is added only while less than four chunks (256 KiB) wait. For a TLS socket the check
    // is driven by encrypted bytes leaving the socket, and the encrypted backlog counts too. The
    // socket is the context of both connections, so the refills stop when it is destroyed.
    static const QByteArray chunk(64 * 1024, 'x');
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    auto more = [socket, ssl] {
        // Only as much ahead as the client takes: the server's memory stays
        // small, and the client gets its turn in the event loop.
        const qint64 waiting = socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0);
        if (waiting < 4 * chunk.size())
            socket->write(chunk);
    };
    if (ssl)
        QObject::connect(ssl, &QSslSocket::encryptedBytesWritten, socket, more);
    else
        QObject::connect(socket, &QIODevice::bytesWritten, socket, more);
    // The first call starts the cycle; until something is written no written signal would ever
    // come.
    more();
}

TestHttpServer::TestHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

bool TestHttpServer::start()
{
    // Port 0 lets the system choose a free port, which address() reads back. False when listening
    // fails.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void TestHttpServer::answer(const QString& pathAndQuery, const Answer& answer)
{
    m_answers[pathAndQuery].append(answer);
}

void TestHttpServer::onConnection()
{
    // Takes every pending connection, since one newConnection signal can stand for several. The
    // server becomes each socket's parent.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // In the server's context: a socket still open when the server goes
        // is deleted with it, after the server's own members.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Drops the socket's half-read request, so a later socket at the same address does not
            // inherit it.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    // A request can arrive in several pieces; the buffer keeps them until the head ends. Only the
    // head is taken off the buffer; a request body is not read as such.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The target is the second space-separated word of the first line: "GET /a?b=1 HTTP/1.1" gives
    // "/a?b=1". It is empty when that line has no second word.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.remove(0, end + 4);
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    requests.append(target);

    // The default is 404; the third member, -1, is cutAfter, so nothing is cut.
    Answer a{404, "Not Found", -1};
    auto it = m_answers.find(target);
    // With two or more answers queued, the front one is taken off; the last one stays and repeats.
    // With A and B queued, the requests get A, then B, B and so on.
    if (it != m_answers.end() && !it->isEmpty())
        a = it->size() > 1 ? it->takeFirst() : it->first();

    // No Content-Length is sent, so the client can only read until the connection ends. The body
    // goes first, then sendEndlessly keeps bytes coming.
    if (a.endless) {
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n" +
                      "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n" +
                      a.body);
        sendEndlessly(socket);
        return;
    }
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n" +
                       "Content-Type: application/octet-stream\r\n" +
                       "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n" +
                       "Connection: close\r\n\r\n";
    // The head goes out at once. A timer owned by the socket then writes one body byte per tick,
    // and the tick after the last byte stops the timer and closes. A 3-byte body at 10 ms closes
    // after about 40 ms.
    if (a.trickleMs > 0) {
        socket->write(reply);
        auto* clock = new QTimer(socket);
        connect(clock, &QTimer::timeout, socket,
                [socket, clock, body = a.body, sent = 0]() mutable {
                    if (sent < body.size()) {
                        socket->write(body.mid(sent++, 1));
                        return;
                    }
                    clock->stop();
                    socket->disconnectFromHost();
                });
        clock->start(a.trickleMs);
        return;
    }
    // A cutAfter below the body size leaves the announced Content-Length unmet when the connection
    // closes. A value past the end gives the whole body.
    reply += a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body;
    socket->write(reply);
    // flush pushes the buffered reply out first. disconnectFromHost then closes once any bytes
    // still pending are written.
    socket->flush();
    socket->disconnectFromHost();
}
