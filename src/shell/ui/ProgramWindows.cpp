#include "ProgramWindows.h"

#include "AppSelect.h"
#include "CLogo.h"
#include "DovkelVersion.h"
#include "Fan.h"
#include "FlForm.h"
#include "Formulas.h"
#include "Formulas2.h"
#include "Help.h"
#include "Loadscr.h"
#include "MailSender.h"
#include "Mult.h"
#include "ProgramNames.h"
#include "ProjectLifecycle.h"
#include "QfnShared.h"
#include "ReportWindowPort.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace {

// A calculator is a window of its own beside the main window, brought to the front.
void showCalculator(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// The lifecycle's ports over the dialogs, the setup and the program core.
class ProgramWindows::Ports : public ProjectFilePort,
                              public FileDialogPort,
                              public SetupPort,
                              public ProjectFileMessages {
public:
    Ports(ProgramCore& core, MessageService& messages) : mCore(core), mMessages(messages) {}

    bool Check(const QString& path) override { return mCore.CheckFile(path, *this); }
    bool Load(const QString& path) override {
        // The project's settings reach the store with one flush, not one each.
        const TReg::Batch batch(mCore.Settings());
        return mCore.LoadFile(path, *this);
    }
    bool Write(const QString& path) override { return mCore.WriteFile(path); }

    QString OpenPath(const QString& title, const QString& filter, const QString& folder) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }
    QString SavePath(const QString& title, const QString& filter, const QString& folder,
                     const QString& proposedName) override {
        // The lifecycle asks about replacing a file itself, after fixing the extension.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                            QDir(folder).filePath(proposedName), filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    void LoadAllPreferences() override { mCore.Preferences().LoadAll(); }
    void SetActiveProjectSettings(bool on) override {
        mCore.Preferences().SetActiveProjectSettings(on);
    }

    void ShowError(const QString& text) override {
        mMessages.Show(MessageService::Kind::Error, text, MessageService::Ok);
    }
    void ShowConfirmation(const QString& text) override {
        mMessages.Show(MessageService::Kind::Confirmation, text, MessageService::Ok);
    }

private:
    ProgramCore& mCore;
    MessageService& mMessages;
};

// The lifecycle is made before the windows it talks to; these pass its calls on to them,
// making the project window and the project-type window when the lifecycle first needs them.
class ProgramWindows::Relays : public ShellView, public ProjectTypePort, public ProjectWindowPort {
public:
    explicit Relays(ProgramWindows& program) : mProgram(program) {}
    void SetTitle(const QString& t) override { mProgram.MainWindow().SetTitle(t); }
    void RefreshStatusPanels() override { mProgram.MainWindow().RefreshStatusPanels(); }
    void ShowRecentEntries(const std::array<QString, 4>& e) override {
        mProgram.MainWindow().ShowRecentEntries(e);
    }
    void ChooseProjectType(OpenProjectState& state) override {
        mProgram.ProjectTypeWindow().ChooseProjectType(state);
    }
    void ClearStep1() override { mProgram.ProjectWindow().ClearStep1(); }
    int ShowOpenedProjectData() override {
        return mProgram.ProjectWindow().ShowOpenedProjectData();
    }
    void LoadSystem1() override { mProgram.ProjectWindow().LoadSystem1(); }
    void ShowSystemCounter(int count) override {
        mProgram.ProjectWindow().ShowSystemCounter(count);
    }
    void ShowModal() override { mProgram.ProjectWindow().ShowModal(); }

private:
    ProgramWindows& mProgram;
};

ProgramWindows::ProgramWindows(ProgramOptions options)
    : mOptions(std::move(options)),
      mMessages(mOptions.messages != nullptr ? *mOptions.messages : mMessageBoxes),
      mCore(ProgramSwitches(), std::move(mOptions.settings)),
      mLinks(mOptions.programFolder, QStringLiteral(DOVKEL_WEB_ADDRESS)) {
    mCore.SetClock(mClock);
}

ProgramWindows::~ProgramWindows() {
    FatalErrorHandler::Install(nullptr);
    setFileErrorSink({});
    if (mRunFolder) {
        setTempFolder(mSharedTempFolder);
    }
}

void ProgramWindows::record(const QString& window) {
    mCreated << window;
    if (mOptions.windowCreated) {
        mOptions.windowCreated(window);
    }
}

template <class W> W* ProgramWindows::created(std::unique_ptr<W>& window) {
    record(window->objectName());
    return window.get();
}

// From here on errors nothing else handles end with the error message, after an open
// project with unsaved changes is written to a recovery file.
void ProgramWindows::installFatalErrorHandler() {
    mFatalErrors = std::make_unique<FatalErrorHandler>(
        mMessages, mSharedTempFolder, mClock,
        FatalErrorHandler::Hooks{[this] { return mCore.State().active && mCore.State().modified; },
                                 [this](const QString& path) { return mCore.WriteFile(path); },
                                 [](int code) { std::_Exit(code); }});
    FatalErrorHandler::Install(mFatalErrors.get());
}

bool ProgramWindows::Start() {
    setFileErrorSink([this](const QString& text) {
        mMessages.Show(MessageService::Kind::Warning, text, MessageService::Ok);
    });
    mSharedTempFolder = TempFolder();
    mRunFolder = std::make_unique<QTemporaryDir>(
        QDir(mSharedTempFolder).filePath(ProgramKeyName + QStringLiteral("-XXXXXX")));
    if (!mRunFolder->isValid()) {
        mMessages.Show(
            MessageService::Kind::Error,
            QStringLiteral("The program could not make its temporary folder in %1: %2")
                .arg(QDir::toNativeSeparators(mSharedTempFolder), mRunFolder->errorString()),
            MessageService::Ok);
        mRunFolder.reset();
        return false;
    }
    setTempFolder(mRunFolder->path());
    if (const auto error = mCore.Start()) {
        mMessages.Show(MessageService::Kind::Error, *error, MessageService::Ok);
        return false;
    }
    mSplash = std::make_unique<TLoading>(QStringLiteral(DOVKEL_VERSION));
    if (mOptions.splash) {
        mSplash->show();
        QApplication::processEvents();
    }

    mPorts = std::make_unique<Ports>(mCore, mMessages);
    mRelays = std::make_unique<Relays>(*this);
    mLifecycle = std::make_unique<ProjectLifecycle>(
        mCore.State(),
        LifecyclePorts{mMessages, *mRelays, *mPorts, *mPorts, *mPorts, *mRelays, *mRelays},
        mCore.Settings(), mCore.Switches());

    TForm1Commands commands;
    commands.about = [this] { AboutBox().exec(); };
    commands.help = [this](const QString& topic) { help(topic); };
    commands.calculator = [this] { mLinks.StartCalculator(); };
    commands.webPage = [this] { mLinks.OpenWebAddress(); };
    // No project window yet means no project has been shown: the name is empty.
    commands.projectName = [this] {
        return mProjectWindow ? mProjectWindow->ProjectName() : QString();
    };
    commands.firstShown = [this] { firstShown(); };
    commands.programSetup = [this] { SetupWindow().ShowModalOnPreferences(); };
    commands.formulasEnglish = [this] { showCalculator(&FormulasWindow()); };
    commands.formulasMetric = [this] { showCalculator(&FormulasMetricWindow()); };

    mMainWindow = std::make_unique<TForm1>(*mLifecycle, mCore.State(), commands,
                                           QStringLiteral(DOVKEL_WEB_ADDRESS));
    created(mMainWindow);
    // From here on an error nothing else handles ends with the error message, whichever
    // window is being made or used.
    installFatalErrorHandler();
    mReports =
        std::make_unique<ReportWindowPort>(reportProjectSource(mCore), mMessages,
                                           std::make_unique<XdgEmailSender>(), mMainWindow.get());
    mMainWindow->show();
    return true;
}

void ProgramWindows::help(const QString& topic) {
    mLinks.GetHelp(topic);
}

TAboutBox& ProgramWindows::AboutBox() {
    if (!mAboutBox) {
        mAboutBox = std::make_unique<TAboutBox>(
            QStringLiteral(DOVKEL_VERSION), QStringLiteral(DOVKEL_WEB_ADDRESS),
            [this] { mLinks.OpenWebAddress(); }, mMainWindow.get());
        created(mAboutBox);
    }
    return *mAboutBox;
}

TMultip& ProgramWindows::SetupWindow() {
    if (!mSetup) {
        mSetup = std::make_unique<TMultip>(mCore.Preferences(), mCore.Switches(), mMessages,
                                           mMainWindow.get());
        created(mSetup);
        record(mSetup->LogoWindow().objectName());
        // A change of the project's own settings is an unsaved change of the project.
        QObject::connect(mSetup.get(), &TMultip::projectSettingsChanged, mSetup.get(), [this] {
            if (mCore.State().active) {
                mCore.State().modified = true;
            }
        });
    }
    return *mSetup;
}

FanFormCommands ProgramWindows::projectWindowCommands() {
    FanFormCommands commands;
    commands.help = [this](const QString& topic) { help(topic); };
    commands.calculator = [this] { mLinks.StartCalculator(); };
    commands.editReport = [this] { SetupWindow().ShowModalOnReportLayout(); };
    commands.save = [this] { mLifecycle->Save(); };
    commands.saveAs = [this] { mLifecycle->SaveAs(); };
    commands.projectNameChanged = [this] { mMainWindow->UpdateStatusPanels(); };
    commands.carbonFootprintSettings = [this] {
        TMultip& setup = SetupWindow();
        // The setup opens on its "Carbon Footprint" page: the page is chosen once the
        // modal loop of the report-layout opening runs.
        QTimer::singleShot(0, &setup, [&setup] {
            if (auto* pages = setup.findChild<QTabWidget*>(QStringLiteral("PageControl1"))) {
                pages->setCurrentIndex(TMultip::CarbonFootprintPage);
            }
        });
        setup.ShowModalOnReportLayout();
    };
    return commands;
}

TFanForm& ProgramWindows::ProjectWindow() {
    if (!mProjectWindow) {
        mProjectWindow = std::make_unique<TFanForm>(mCore, mMessages, *mReports,
                                                    projectWindowCommands(), mMainWindow.get());
        created(mProjectWindow);
    }
    return *mProjectWindow;
}

TAppSel2& ProgramWindows::ProjectTypeWindow() {
    if (!mAppSel) {
        mAppSel = std::make_unique<TAppSel2>(
            mCore.Switches(), [this](const QString& topic) { help(topic); }, mMainWindow.get());
        created(mAppSel);
    }
    return *mAppSel;
}

// The calculators are top-level windows owned by the main window: they do not keep the
// program running once the main window has closed.
TFm& ProgramWindows::FormulasWindow() {
    if (!mFormulas) {
        mFormulas = std::make_unique<TFm>(mMessages, mMainWindow.get());
        created(mFormulas);
        QObject::connect(mFormulas.get(), &TFormulaForm::helpRequested, mFormulas.get(),
                         [this](const QString& topic) { help(topic); });
    }
    return *mFormulas;
}

TFm2& ProgramWindows::FormulasMetricWindow() {
    if (!mFormulasMetric) {
        mFormulasMetric = std::make_unique<TFm2>(mMessages, mMainWindow.get());
        created(mFormulasMetric);
        QObject::connect(mFormulasMetric.get(), &TFormulaForm::helpRequested, mFormulasMetric.get(),
                         [this](const QString& topic) { help(topic); });
    }
    return *mFormulasMetric;
}

void ProgramWindows::firstShown() {
    QTimer::singleShot(2000, mSplash.get(), [this] { mSplash->hide(); });
    {
        TReg& settings = mCore.Settings();
        // The start's settings in one reading and one flush of the store. The batch ends
        // before a project is opened: the project window runs until the user closes it.
        const TReg::Batch batch(settings);
        settings.WriteString(SettingsKey::ProgramSection, SettingsKey::ProgramPath,
                             mOptions.programFolder);
        settings.WriteString(SettingsKey::ProgramSection, SettingsKey::ProgramVersion,
                             QStringLiteral(DOVKEL_VERSION));
        mLifecycle->LoadStartupSettings(mOptions.programFolder);
        mCore.Preferences().LoadAll();
        mLifecycle->AdvanceQuoteCounter();
    }
    // Without automatic update there is no first-run opt-in, so the first run counts as
    // over and a file given at start is opened.
    const QString& file = mOptions.startupFile;
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        mSplash->hide();
        mLifecycle->OpenProject(file, false);
    }
    mLifecycle->RefreshRecentMenu();
    mMainWindow->UpdateStatusPanels();
}
