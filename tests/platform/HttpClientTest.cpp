#include "KestrinTest.h"
#include "TestHttpServer.h"

#include "platform/HttpClient.h"

#include <QBuffer>
#include <QTimer>

namespace
{

class HttpClientTest : public KestrinTest
{
protected:
    void SetUp() override
    {
        KestrinTest::SetUp();
        ASSERT_TRUE(serwer.start());
    }

    TestHttpServer serwer;
};

// An answer that comes a byte every 50 ms never stalls, and 600 bytes would
// take half a minute: the whole transfer is given up at its limit, in memory
// or into a file alike.
TEST_F(HttpClientTest, AnAnswerTrickledInEndsAtTheTotalLimit)
{
    serwer.answer("/wolno", {200, QByteArray(600, 'x'), -1, false, 50});
    for (const bool doPliku : {false, true}) {
        HttpClient klient;
        klient.totalTimeoutMs = 1000;
        QBuffer plik;
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        const QUrl adres(serwer.address() + "/wolno");
        const HttpClient::Result wynik = doPliku ? klient.get(adres, plik) : klient.get(adres);
        EXPECT_FALSE(wynik.ok) << doPliku;
        EXPECT_TRUE(wynik.timedOut) << doPliku;
        EXPECT_FALSE(wynik.cancelled) << doPliku;
        EXPECT_EQ(wynik.error, "Serwer nie przesłał odpowiedzi w ciągu 1 s: pobieranie przerwano.")
            << doPliku;
        EXPECT_TRUE(wynik.body.isEmpty()) << doPliku;
        EXPECT_LT(plik.data().size(), 600) << doPliku;
    }
}

// A slow answer that ends within the limit is whole.
TEST_F(HttpClientTest, ASlowAnswerWithinTheLimitIsWhole)
{
    serwer.answer("/wolno", {200, "OK:1.5.6.1", -1, false, 10});
    HttpClient klient;
    klient.totalTimeoutMs = 30000;
    const HttpClient::Result wynik = klient.get(QUrl(serwer.address() + "/wolno"));
    EXPECT_TRUE(wynik.ok) << qPrintable(wynik.error);
    EXPECT_EQ(wynik.body, "OK:1.5.6.1");
}

// Cancelled while the answer comes (from the event loop the client keeps
// turning, as a button's click would be): the transfer ends at once, as
// cancelled. With no transfer under way, cancelling does nothing.
TEST_F(HttpClientTest, CancelEndsTheTransferUnderWay)
{
    serwer.answer("/wolno", {200, QByteArray(600, 'x'), -1, false, 50});
    HttpClient klient;
    klient.cancel();
    qint64 doPrzerwania = 0;
    klient.onProgress = [&](qint64 pobrane, qint64) {
        if (pobrane >= 3 && doPrzerwania == 0) {
            doPrzerwania = pobrane;
            QTimer::singleShot(0, [&klient] { klient.cancel(); });
        }
    };
    const HttpClient::Result wynik = klient.get(QUrl(serwer.address() + "/wolno"));
    EXPECT_FALSE(wynik.ok);
    EXPECT_TRUE(wynik.cancelled);
    EXPECT_FALSE(wynik.timedOut);
    EXPECT_EQ(wynik.error, "Pobieranie przerwano na życzenie użytkownika.");
    EXPECT_GE(doPrzerwania, 3);
    klient.cancel();

    // The next transfer is not touched by the last one's cancelling.
    serwer.answer("/szybko", {200, "lista", -1});
    klient.onProgress = nullptr;
    const HttpClient::Result nastepny = klient.get(QUrl(serwer.address() + "/szybko"));
    EXPECT_TRUE(nastepny.ok) << qPrintable(nastepny.error);
    EXPECT_EQ(nastepny.body, "lista");
}

} // namespace
