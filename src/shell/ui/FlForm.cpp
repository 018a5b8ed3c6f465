#include "FlForm.h"

#include "ProgramNames.h"
#include "StatusTexts.h"
#include "StylePictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The main window's background: the program's name over a calm gradient, redrawn with
// the window's size, and the link to the web page.
class Backdrop : public QWidget {
public:
    Backdrop(const QString& webAddress, const std::function<void()>& openWebPage, QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("Backdrop"));
        QFont sub = font();
        sub.setPointSizeF(sub.pointSizeF() * 1.2);
        mLink = new QLabel(QStringLiteral("<a href=\"web\" style=\"color: white\">%1</a>")
                               .arg(webAddress.toHtmlEscaped()),
                           this);
        mLink->setObjectName(QStringLiteral("WebLink"));
        mLink->setFont(sub);
        mLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        mLink->setOpenExternalLinks(false);
        mLink->adjustSize();
        // The link goes through the program's launcher, never straight to the shell.
        connect(mLink, &QLabel::linkActivated, this, [openWebPage](const QString&) {
            if (openWebPage) {
                openWebPage();
            }
        });
    }

protected:
    // The link is the line below the subtitle.
    void resizeEvent(QResizeEvent*) override {
        const int top = subtitleArea().top() + QFontMetrics(mLink->font()).lineSpacing();
        mLink->move((width() - mLink->width()) / 2, top);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
        g.setColorAt(1.0, QColor(0x2e, 0x8b, 0x57));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 2.6);
        title.setBold(true);
        p.setFont(title);
        const QRect top = rect().adjusted(0, 0, 0, -rect().height() / 2);
        p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, ProgramTitle);
        QFont sub = font();
        sub.setPointSizeF(sub.pointSizeF() * 1.2);
        p.setFont(sub);
        p.drawText(subtitleArea(), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Energy savings of variable frequency drives on fans and pumps"));
    }

private:
    QRect subtitleArea() const { return rect().adjusted(0, rect().height() / 2 + 8, 0, 0); }

    QLabel* mLink = nullptr;
};

} // namespace

TForm1::TForm1(ProjectLifecycle& lifecycle, const OpenProjectState& state, TForm1Commands commands,
               const QString& webAddress)
    : mLifecycle(lifecycle), mState(state), mCommands(std::move(commands)),
      mWebAddress(webAddress) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProgramTitle);
    setCentralWidget(new Backdrop(webAddress, mCommands.webPage, this));
    buildMenus();
    buildToolBar();
    buildStatusPanels();
    resize(900, 620);
}

QAction* TForm1::addCommand(QMenu* menu, const QString& name, const QString& text,
                            const QKeySequence& shortcut, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        if (run) {
            run();
        }
        UpdateStatusPanels();
    });
    menu->addAction(action);
    return action;
}

void TForm1::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    auto& life = mLifecycle;
    addCommand(file, QStringLiteral("NewProject"), QStringLiteral("New Project"),
               QKeySequence(Qt::CTRL | Qt::Key_N), [&life] { life.NewProject(); });
    addCommand(file, QStringLiteral("ActiveProject"), QStringLiteral("Active Project"),
               QKeySequence(Qt::CTRL | Qt::Key_A), [&life] { life.ReShowActiveProject(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("Openfilebutton"), QStringLiteral("&Open Project"),
               QKeySequence(Qt::CTRL | Qt::Key_O), [&life] { life.OpenProjectCommand(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("SaveAs"), QStringLiteral("Save Project As..."),
               QKeySequence(Qt::Key_F3), [&life] { life.SaveAs(); });
    addCommand(file, QStringLiteral("btnSave"), QStringLiteral("&Save Project"),
               QKeySequence(Qt::Key_F2), [&life] { life.Save(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("CloseProject"), QStringLiteral("Close Project"), {},
               [&life] { life.CloseActiveProject(); });
    file->addSeparator();
    addCommand(file, QStringLiteral("ProgramSetup"), QStringLiteral("Program Setup"),
               QKeySequence(Qt::Key_F5), mCommands.programSetup);
    file->addSeparator();
    for (int i = 0; i < 4; ++i) {
        mRecent[static_cast<std::size_t>(i)] =
            addCommand(file, QStringLiteral("HIS%1").arg(i + 1), QString(), {},
                       [&life, n = i + 1] { life.OpenRecentProject(n); });
        mRecent[static_cast<std::size_t>(i)]->setVisible(false);
    }
    file->addSeparator();
    addCommand(file, QStringLiteral("Quit"), QStringLiteral("Exit Program"),
               QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    addCommand(tools, QStringLiteral("BtnCalc"), QStringLiteral("Calculator"), {},
               mCommands.calculator);
    addCommand(tools, QStringLiteral("Formular2"), QStringLiteral("Formulas (English Units)"), {},
               mCommands.formulasEnglish);
    addCommand(tools, QStringLiteral("dxBarButton16"), QStringLiteral("Formulas (Metric Units)"),
               {}, mCommands.formulasMetric);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(help, QStringLiteral("Contents1"), QStringLiteral("Contents and Index"),
               QKeySequence(Qt::Key_F1), [this] {
                   if (mCommands.help) {
                       mCommands.help(QStringLiteral("HLP_CONTENTS"));
                   }
               });
    help->addSeparator();
    addCommand(help, QStringLiteral("btnHomePage"), QStringLiteral("Visit us on the Web"), {},
               mCommands.webPage);
    help->addSeparator();
    addCommand(help, QStringLiteral("About1"), QStringLiteral("About"), {}, mCommands.about);
}

void TForm1::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Energy Estimator"));
    bar->setObjectName(QStringLiteral("tbrEnergyEstimator"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    const auto button = [&](const QString& name, const QString& text, StylePicture picture,
                            const std::function<void()>& run) {
        auto* action = bar->addAction(stylePicture(picture, *style()), text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, run] {
            run();
            UpdateStatusPanels();
        });
    };
    auto& life = mLifecycle;
    button(QStringLiteral("tbnNewProject"), QStringLiteral("New Project"), StylePicture::File,
           [&life] { life.NewProject(); });
    button(QStringLiteral("tbnOpenProject"), QStringLiteral("Open Project"), StylePicture::OpenFile,
           [&life] { life.OpenProjectCommand(); });
    button(QStringLiteral("tbnActiveProject"), QStringLiteral("Active Project"),
           StylePicture::DetailedView, [&life] { life.ReShowActiveProject(); });
}

void TForm1::buildStatusPanels() {
    const auto panel = [this](const QString& name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFrameShape(QFrame::StyledPanel);
        label->setContentsMargins(6, 1, 6, 1);
        return label;
    };
    mNamePanel = panel(QStringLiteral("pnlProjectName"));
    mTypePanel = panel(QStringLiteral("pnlProjectType"));
    mStatePanel = panel(QStringLiteral("pnlProjectState"));
    mUpdatePanel = panel(QStringLiteral("pnlUpdate"));
    mStatePanel->setCursor(Qt::PointingHandCursor);
    mStatePanel->setToolTip(QStringLiteral("Show the active project"));
    mStatePanel->installEventFilter(this);
    statusBar()->addWidget(mNamePanel, 3);
    statusBar()->addWidget(mTypePanel, 2);
    statusBar()->addWidget(mStatePanel, 1);
    statusBar()->addWidget(mUpdatePanel, 1);
    mUpdatePanel->setVisible(false); // automatic update is not part of this build
    RefreshStatusPanels();
}

void TForm1::SetTitle(const QString& title) {
    setWindowTitle(title);
}

void TForm1::RefreshStatusPanels() {
    const QString name = mCommands.projectName ? mCommands.projectName() : QString();
    mNamePanel->setText(ProjectNamePanelText(name));
    mTypePanel->setText(ProjectTypePanelText(mState.active, mState.mode));
    mStatePanel->setText(ProjectStatePanelText(mState.active));
    QPalette palette = mStatePanel->palette();
    palette.setColor(QPalette::WindowText,
                     ProjectStatePanelIsRed(mState.active) ? QColor(Qt::red) : QColor(Qt::black));
    mStatePanel->setPalette(palette);
}

void TForm1::ShowRecentEntries(const std::array<QString, 4>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The full path is the caption; a "&" in it is a character, not a mnemonic.
        QString caption = entries[i];
        mRecent[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        mRecent[i]->setVisible(!entries[i].isEmpty());
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!mShownBefore) {
        mShownBefore = true;
        // After the window is on screen, so a project opened at start shows over it.
        QTimer::singleShot(0, this, [this] {
            if (mCommands.firstShown) {
                mCommands.firstShown();
            }
            UpdateStatusPanels();
        });
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (mLifecycle.MayEnd()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mStatePanel && event->type() == QEvent::MouseButtonRelease) {
        mLifecycle.ReShowActiveProject();
        UpdateStatusPanels();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
