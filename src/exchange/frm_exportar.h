#pragma once
// The export dialog: lists the songs chosen in the search panel and writes them to one exchange
// file or to one file per song in a folder.
#include <QDialog>

class frmPrincipal;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class SongListView;

class frmExportar : public QDialog {
    Q_OBJECT
public:
    // The main window owns it: the dialog stands centred on it and its list is filled by it.
    explicit frmExportar(frmPrincipal* owner);

    QLabel* Label2; // the white band
    QLabel* Image1;
    QLabel* lblTitulo;
    SongListView* lstExportar;
    QProgressBar* ProgressBar;
    QCheckBox* chkArquivo;
    QPushButton* cmdExportar;
    QPushButton* cmdCancelar;

    // The id list the dialog was given ("12,34,").
    QString Ids_Exportacao;

    void Inicializa(const QString& MusicasExportar);
    void cmdExportar_Click();
    void cmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmPrincipal* m_principal;
};
