#include "AppSelect.h"

#include "CodeLists.h"
#include "FeatureSwitches.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAppSel2::TAppSel2(const FeatureSwitches& switches, std::function<void(const QString&)> help,
                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AppSel2"));
    setWindowTitle(QStringLiteral("Kelvora"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Select from the following project options:"), this));

    auto* single = new QGroupBox(QStringLiteral("Single System Project"), this);
    auto* singleLayout = new QVBoxLayout(single);
    auto* singleText = new QLabel(
        QStringLiteral("Define your drive controlled fan or pump application system and estimate "
                       "your investment and energy savings."),
        single);
    singleText->setWordWrap(true);
    singleLayout->addWidget(singleText);
    singleLayout->addWidget(
        new QLabel(QStringLiteral("Select application then click start button."), single));
    auto* row = new QHBoxLayout;
    auto* appLabel = new QLabel(QStringLiteral("Application:"), single);
    mApplications = new QComboBox(single);
    mApplications->setObjectName(QStringLiteral("cboApplication"));
    appLabel->setBuddy(mApplications);
    for (const CodeItem& item : applicationTypeItems(switches)) {
        mApplications->addItem(item.text, item.code);
    }
    const bool typeChoice = !switches.IsSwitchOff(FeatureSwitch::ApplicationType);
    appLabel->setVisible(typeChoice);
    mApplications->setVisible(typeChoice);
    row->addWidget(appLabel);
    row->addWidget(mApplications, 1);
    auto* startSingle = new QPushButton(QStringLiteral("&Start"), single);
    startSingle->setObjectName(QStringLiteral("btnStartSingle"));
    startSingle->setToolTip(QStringLiteral("Start Estimation"));
    row->addWidget(startSingle);
    singleLayout->addLayout(row);
    layout->addWidget(single);

    auto* multi = new QGroupBox(QStringLiteral("Multi Drive System Project"), this);
    auto* multiLayout = new QVBoxLayout(multi);
    auto* multiText = new QLabel(
        QStringLiteral("Define a project that contains multiple drive controlled fan or pump "
                       "systems of equal or different size, and estimate your investment and "
                       "energy savings. "),
        multi);
    multiText->setWordWrap(true);
    multiLayout->addWidget(multiText);
    auto* multiRow = new QHBoxLayout;
    multiRow->addWidget(
        new QLabel(QStringLiteral("Click start button to select project with multiple systems."),
                   multi),
        1);
    auto* startMulti = new QPushButton(QStringLiteral("&Start"), multi);
    startMulti->setObjectName(QStringLiteral("btnStartMulti"));
    startMulti->setToolTip(QStringLiteral("Start Estimation"));
    multiRow->addWidget(startMulti);
    multiLayout->addLayout(multiRow);
    layout->addWidget(multi);

    layout->addWidget(new QLabel(
        QStringLiteral("Note: The application can always be changed once a project is started."),
        this));
    auto* buttons = new QHBoxLayout;
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), this);
    helpButton->setObjectName(QStringLiteral("btnHelp"));
    helpButton->setToolTip(QStringLiteral("Get Help!"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setToolTip(QStringLiteral("Go Back to the main menu"));
    buttons->addWidget(helpButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(startSingle, &QPushButton::clicked, this, [this] {
        const int application =
            mApplications->currentIndex() < 0 ? 0 : mApplications->currentData().toInt();
        ProjectLifecycle::SetUpSingleSystemProject(*mState, application);
        accept();
    });
    connect(startMulti, &QPushButton::clicked, this, [this] {
        ProjectLifecycle::SetUpMultiSystemProject(*mState);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help) {
            help(QStringLiteral("NEW_PROJECT"));
        }
    });
}

void TAppSel2::ChooseProjectType(OpenProjectState& state) {
    mState = &state;
    if (mApplications->count() > 0) {
        mApplications->setCurrentIndex(0);
    }
    exec();
    mState = nullptr;
}
