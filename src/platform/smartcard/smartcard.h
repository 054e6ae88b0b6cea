#pragma once
// The smart-card reader the login uses to identify an operator by the fiscal code on his
// card. A reader is created for each use and released after it. Its one method answers
// a status (0 when the card was read) and, on success, the holder's data as fields
// separated by "/": surname, name, fiscal code, date of birth, sex; otherwise a message.
//
//   std::unique_ptr<Reader> r = createReader();   // raises RuntimeError 429
//   ReadResult letto = r->read();
//   if (letto.status == 0) codiceFiscale = fiscalCodeOf(letto.data);
//
// The program uses the PC/SC reader; tests install a FakeReader with a ScopedReaderFactory.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace velmo::smartcard {

struct ReadResult {
    int64_t status = 0; // 0 read; otherwise the reader's or the card's code
    QString data;       // holder's data on success, a message otherwise
};

class Reader {
public:
    virtual ~Reader();
    virtual ReadResult read() = 0;
};

using ReaderFactory = std::function<std::unique_ptr<Reader>()>;

// Creates the reader in use (the PC/SC one unless a factory is installed). Raises
// RuntimeError 429 with the reason when no reader service can be reached. The caller
// owns the result.
std::unique_ptr<Reader> createReader();

// Installs a factory in place of the PC/SC reader; an empty one restores it.
void setReaderFactory(ReaderFactory factory);

// A factory installed for the lifetime of this value (tests).
class ScopedReaderFactory {
public:
    explicit ScopedReaderFactory(ReaderFactory factory);
    ~ScopedReaderFactory();
    ScopedReaderFactory(const ScopedReaderFactory&) = delete;
    ScopedReaderFactory& operator=(const ScopedReaderFactory&) = delete;
};

// The third "/"-separated field of the holder's data (the fiscal code), "" when absent.
QString fiscalCodeOf(const QString& holderData);

// The holder's data made from the personal-data file of a card: a six-hex-digit total
// length, then fields each led by a two-hex-digit length (issuer, issue date, expiry
// date, surname, name, date of birth, sex, height, fiscal code, ...). nullopt when the
// file is too short or malformed.
std::optional<QString> holderDataFromFile(const QByteArray& file);

// The reader of the PC/SC service: first reader holding a card, personal-data file read
// by path (SELECT by file id, READ BINARY). Construction raises RuntimeError 429 when the
// service cannot be reached.
class PcscReader final : public Reader {
public:
    PcscReader();
    ~PcscReader() override;
    ReadResult read() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// What a fake reader answers, shared with the test that set it up.
struct FakeCard {
    std::deque<ReadResult> answers; // in order; the last one repeats; none: status 1
    int reads = 0;                  // calls of read()
    int created = 0;                // readers made by the factory
    bool unavailable = false;       // the factory raises RuntimeError 429
};

class FakeReader final : public Reader {
public:
    explicit FakeReader(std::shared_ptr<FakeCard> card);
    ReadResult read() override;

private:
    std::shared_ptr<FakeCard> card_;
};

// A factory of fake readers over one shared card.
ReaderFactory fakeReaderFactory(std::shared_ptr<FakeCard> card);

} // namespace velmo::smartcard
