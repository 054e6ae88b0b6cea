/*
 * Chooses which card reader the program gets and turns a card's personal-data file into the
 * "/"-separated holder's data. One process-wide factory decides the choice: createReader calls it
 * when set and otherwise makes a PcscReader, so a replacement must be installed before the reader
 * is created. The parser and fiscalCodeOf agree on the field order, with the fiscal code third.
 * The fake readers take their answers from a card object shared with whoever set it up.
 */
#include "smartcard.h"

#include "platform/variant/variant.h"

#include <QStringList>

namespace velmo::smartcard {

Reader::~Reader() = default;

namespace smartcarddetail {

ReaderFactory& factory()
{
    static ReaderFactory f;
    return f;
}

// Reads `n` characters at `pos` as a hexadecimal number; -1 when they are not one.
int hexAt(const QByteArray& file, qsizetype pos, int n)
{
    // Checked first because mid() would quietly return fewer characters, and a cut-off length
    // would then pass for a smaller number.
    if (pos + n > file.size())
        return -1;
    bool ok = false;
    const int v = file.mid(pos, n).toInt(&ok, 16);
    return ok ? v : -1;
}

} // namespace smartcarddetail

std::unique_ptr<Reader> createReader()
{
    if (const ReaderFactory& f = smartcarddetail::factory())
        return f();
    return std::make_unique<PcscReader>();
}

void setReaderFactory(ReaderFactory factory)
{
    smartcarddetail::factory() = std::move(factory);
}

ScopedReaderFactory::ScopedReaderFactory(ReaderFactory factory)
{
    setReaderFactory(std::move(factory));
}

ScopedReaderFactory::~ScopedReaderFactory()
{
    setReaderFactory({});
}

QString fiscalCodeOf(const QString& holderData)
{
    const QStringList campi = holderData.split(QLatin1Char('/'));
    return campi.size() > 2 ? campi.at(2) : QString();
}

std::optional<QString> holderDataFromFile(const QByteArray& file)
{
    using smartcarddetail::hexAt;
    const int totale = hexAt(file, 0, 6);
    if (totale <= 0)
        return std::nullopt;
    // Bytes after the declared total are ignored, and a total larger than the file is held to the
    // bytes present.
    const qsizetype fine = qMin<qsizetype>(file.size(), 6 + totale);
    QStringList campi;
    for (qsizetype pos = 6; pos + 2 <= fine;) {
        const int n = hexAt(file, pos, 2);
        // A field running past the end rejects the whole file rather than giving a shortened
        // value.
        if (n < 0 || pos + 2 + n > fine)
            return std::nullopt;
        // For "05ROSSI" the length is 5, the field is "ROSSI" and `pos` moves on by 7. A length of
        // 00 still adds an empty field, so later indexes do not shift.
        campi << QString::fromLatin1(file.mid(pos + 2, n)).trimmed();
        pos += 2 + n;
    }
    // issuer, issue date, expiry, surname, name, birth date, sex, height, fiscal code
    if (campi.size() < 9 || campi.at(8).isEmpty())
        return std::nullopt;
    return QStringList{campi.at(3), campi.at(4), campi.at(8), campi.at(5), campi.at(6)}.join(QLatin1Char('/'));
}

FakeReader::FakeReader(std::shared_ptr<FakeCard> card) : card_(std::move(card)) {}

ReadResult FakeReader::read()
{
    ++card_->reads;
    if (card_->answers.empty())
        return {1, QStringLiteral("Nessuna smart card nel lettore")};
    ReadResult r = card_->answers.front();
    // The last answer is never removed, so further reads repeat it.
    if (card_->answers.size() > 1)
        card_->answers.pop_front();
    return r;
}

ReaderFactory fakeReaderFactory(std::shared_ptr<FakeCard> card)
{
    return [card]() -> std::unique_ptr<Reader> {
        // Looked at on each call, so a test can change the flag after installing the factory. A
        // refused reader is not counted in `created`.
        if (card->unavailable)
            throw RuntimeError(429, QStringLiteral("Lettore di smart card non disponibile"));
        ++card->created;
        return std::make_unique<FakeReader>(card);
    };
}

} // namespace velmo::smartcard
