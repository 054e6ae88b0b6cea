#pragma once
// "Visualizzazione Allegato ": the preview of a staged attachment. Images (multi-page TIFF
// included) and PDF files are shown and printed in the window, plain text too; any other
// file is offered to the desktop's application for its type, as a file, never run here.

#include "platform/imaging/pageview.h"
#include "platform/pdf/pdf.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/forms/form.h"

class QStackedWidget;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace velmo::documents {

inline const QString NomeFrmProtVisAllegati = QStringLiteral("frmProtVisAllegati");

// The browser of the preview: shows one local file.
class VisoreAllegato : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Nessuno, Immagine, Pdf, Testo, Esterno };

    explicit VisoreAllegato(const QString& name, QWidget* parent = nullptr);
    ~VisoreAllegato() override;

    // Shows the file; what kind it was taken for is in tipo().
    void Navigate(const QString& file);
    Tipo tipo() const { return tipo_; }
    const QString& file() const { return file_; }
    // Pages a print would give (0 for a file shown outside).
    int pagine() const;
    // Prints the whole file to `printer`; false when it cannot be printed here.
    bool stampa(class QPrinter& printer) const;
    // Hands the file to the desktop's application for its type.
    void apriEsterno() const;

private:
    void mostraPdf();

    QStackedWidget* pile_;
    imaging::PageView* immagine_;
    std::unique_ptr<pdf::Documento> pdf_;
    QScrollArea* vistaPdf_;
    QWidget* paginePdf_;
    QVBoxLayout* colonnaPdf_;
    QPlainTextEdit* testo_;
    QWidget* esterno_;
    Tipo tipo_ = Tipo::Nessuno;
    QString file_;
};

class FrmProtVisAllegati : public ui::Form {
    Q_OBJECT
public:
    FrmProtVisAllegati();

    VisoreAllegato* WB1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::CommandButton* cbannulla = nullptr;

    void Command1_Click();
    void cbannulla_Click();
};

} // namespace velmo::documents
