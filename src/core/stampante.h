#pragma once
// A text printer driven the way the listings are written: a current position in twips
// from the top left of the printable area, a current font, text printed at character
// columns of that font, lines ending one after the other, and a new page started by
// itself when a line would not fit.
//
//   StampanteTesto p(*stampanteListati());
//   p.impostaCarattere("Courier", 10, true);
//   p.tab(4); p.scrivi("Codice  Descrizione  "); p.aCapo();
//   p.fine();
//
// Failures of the printer raise RuntimeError 482.

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace velmo::core {

class StampanteTesto {
public:
    // The margins are brought to the smallest the printer allows, so the printable
    // area is the device's own, as the listings expect.
    explicit StampanteTesto(QPrinter& stampante);
    ~StampanteTesto();
    StampanteTesto(const StampanteTesto&) = delete;
    StampanteTesto& operator=(const StampanteTesto&) = delete;

    void impostaCarattere(const QString& nome, double punti, bool grassetto);
    void impostaDimensione(double punti);
    void impostaGrassetto(bool grassetto);
    // 1 portrait, any other value landscape; only before the first output.
    void impostaOrientamento(int orientamento);

    double x() const { return x_; }
    double y() const { return y_; }
    void impostaY(double twips) { y_ = twips; }

    // Moves to character column `colonna` (from 1) of the current font; when the current
    // position is already past it, to that column of the next line.
    void tab(int colonna);
    // Prints at the current position and moves past the text. A text holding line breaks
    // goes on at the left of the following lines.
    void scrivi(const QString& testo);
    // Ends the line: the left of the next line.
    void aCapo();
    // A black line; the current position moves to its end.
    void linea(double x1, double y1, double x2, double y2);
    // An unfilled black box between two corners; the current position moves to the second.
    void riquadro(double x1, double y1, double x2, double y2);

    int pagina() const { return pagina_; }
    void nuovaPagina();
    // Ends the document: the printer prints it.
    void fine();
    // Stops the document without printing it.
    void interrompi();

    // Height of the paper as it is printed (its short side in landscape), in twips.
    double lunghezzaPagina() const;
    // Height and width of the printable area, in twips.
    double altezzaStampabile() const;
    double larghezzaStampabile() const;

private:
    QPainter& pittore();
    double twips(double puntiDispositivo) const;
    double dispositivo(double twips) const;
    double altezzaRiga() const;
    double larghezzaColonna() const;

    QPrinter& stampante_;
    QPainter pittore_;
    QFont carattere_;
    double x_ = 0;
    double y_ = 0;
    int pagina_ = 1;
    bool finito_ = false;
};

// The printer of the listings: the default printer, or the one a test installed.
// The caller owns the result.
std::unique_ptr<QPrinter> stampanteListati();
// Installs the maker of the listings' printer; an empty one goes back to the default
// printer.
void impostaStampanteListati(std::function<std::unique_ptr<QPrinter>()> fabbrica);

} // namespace velmo::core
