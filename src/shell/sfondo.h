#pragma once
// The background window shown while the program starts and the operator logs in. Its
// loading prepares the program's working folders.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace velmo::shell {

// Makes sure the working folders exist under the program folder, creating each missing
// one: tempOle, temp, documenti (when created, also its appoimg, Appoggio and
// transitoIMG), StoricoEMail (when created, also StoricoEMail.txt with one empty line)
// and New (when created, also New\Scarico.txt and Scarico.txt in the program folder,
// each with one empty line). A folder or file that cannot be made is left out.
void PreparaCartelle(const QString& cartellaProgramma);

class Sfondo : public QWidget {
    Q_OBJECT

public:
    explicit Sfondo(QWidget* parent = nullptr);

    // The picture shown: Sfondo.jpg from the program folder when present, otherwise
    // the one drawn by the program.
    const QPixmap& immagine() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();

    mutable QPixmap immagine_; // the program's own: drawn when first asked for
    bool disegnata_ = false;
};

// The background window while it is shown (created by mostraSfondo), or nullptr.
Sfondo* sfondo();
// Creates and shows the background window (not modal); does nothing when already shown.
void mostraSfondo();
// Unloads the background window; nothing when it is not shown.
void chiudiSfondo();

} // namespace velmo::shell
