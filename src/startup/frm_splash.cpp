#include "startup/frm_splash.h"

#include "catalogue/frm_principal.h"
#include "platform/fonts.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "startup/funcoes.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(twipsToPixels(7380), twipsToPixels(4245));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(twipsRect(150, 60, 7080, 4050));

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(twipsRect(360, 795, 1920, 1920));
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png")));
    imgLogo->setScaledContents(true);

    lblProductName = new QLabel(QStringLiteral("Melvora"), Frame1);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setGeometry(twipsRect(2520, 1140, 2820, 885));
    lblProductName->setFont(calibriFont(36, true));

    lblVersion = new QLabel(Frame1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(twipsRect(4380, 2700, 2475, 645));
    lblVersion->setFont(calibriFont(14.25, true));

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));

    for (QWidget* clickable :
         {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(imgLogo),
          static_cast<QWidget*>(lblProductName), static_cast<QWidget*>(lblVersion)})
        clickable->installEventFilter(this);
}

void frmSplash::Form_Load() {
    lblVersion->setText(QStringLiteral("Versão ") + Funcoes::versionText());
    // Loading the main window hidden runs its whole loading: the database, the theme list, the
    // search timer and a command-line import. A failure there (other than the database's, which
    // ends the program) stops that loading only and is shown; the start-up goes on.
    guarded([] { frmPrincipal::create(); });
    Timer1->setInterval(2500);
    Timer1->start();
}

bool frmSplash::handOver() {
    if (m_done)
        return false;
    m_done = true;
    Timer1->stop();
    if (frmPrincipal* principal = frmPrincipal::instance())
        principal->show();
    return true;
}

void frmSplash::Inicializar() {
    if (handOver())
        close();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    guarded([this] { handOver(); });
    QDialog::closeEvent(event);
}

void frmSplash::Timer1_Timer() {
    Inicializar();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key that gives a character (Enter, Esc and Backspace included); arrows, function keys
    // and Shift alone give none, and neither do Delete and Alt with a key (menu keys), whatever
    // text the platform attaches to them.
    const bool character = !event->text().isEmpty() && event->key() != Qt::Key_Delete &&
                           !event->modifiers().testFlag(Qt::AltModifier);
    if (character) {
        guarded([this] { Inicializar(); });
        return;
    }
    event->ignore();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        guarded([this] { Inicializar(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
