/*
 * Builds the introduction screen: a bold welcome line, a grid with one numbered heading for each
 * step from Step1 to Step5, and a row holding the show-introduction check box and three buttons.
 * The buttons do nothing themselves; each click only re-emits as startProject, helpRequested or
 * mainMenu, and the owner decides what happens. mHeadings keeps the step headings, so
 * setMultiSystem can reword them later without rebuilding the grid.
 */
#include "IntroductionPanel.h"

#include "WizardNavigation.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IntroductionPanel::IntroductionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProjectPanel"));
    auto* welcome = new QLabel(QStringLiteral("Welcome to the Kelvora"), this);
    QFont big = welcome->font();
    big.setBold(true);
    // The size is scaled from the label's inherited font rather than set outright, so the welcome
    // line follows the platform's font: a 9-point default becomes 16.2 points.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    welcome->setFont(big);
    auto* follow = new QLabel(
        QStringLiteral("Follow each step to complete your energy savings estimation."), this);

    auto* steps = new QGridLayout;
    QFont stepFont = font();
    stepFont.setBold(true);
    stepFont.setPointSizeF(stepFont.pointSizeF() * 1.5);
    // page is both the grid row and the index into the five-slot mHeadings, so Step1 to Step5 must
    // stay within 0 to 4; page + 1 is the number shown.
    for (int page = Step1; page <= Step5; ++page) {
        auto* number = new QLabel(QString::number(page + 1), this);
        number->setFont(stepFont);
        number->setAlignment(Qt::AlignCenter);
        number->setMinimumWidth(40);
        // false selects the single-system wording; setMultiSystem swaps it when the project holds
        // more than one system.
        auto* heading = new QLabel(pageHeading(page, false), this);
        heading->setObjectName(QStringLiteral("lblIntr_Step%1").arg(page + 1));
        steps->addWidget(number, page, 0);
        steps->addWidget(heading, page, 1);
        mHeadings[static_cast<std::size_t>(page)] = heading;
    }
    steps->setColumnStretch(1, 1);

    mShow = new QCheckBox(QStringLiteral("Show introduction screen"), this);
    mShow->setObjectName(QStringLiteral("IntroScreen"));
    auto* start = new QPushButton(QStringLiteral("&Start Project"), this);
    start->setObjectName(QStringLiteral("btnIntr_StrtProj"));
    // Enter starts the project; Help and Main Menu switch auto-default off so that focusing them
    // does not take Enter away from Start.
    start->setDefault(true);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("btnIntr_Help"));
    help->setAutoDefault(false);
    auto* menu = new QPushButton(QStringLiteral("&Main Menu"), this);
    menu->setObjectName(QStringLiteral("btnIntr_MainMenu"));
    menu->setAutoDefault(false);
    connect(start, &QPushButton::clicked, this, &IntroductionPanel::startProject);
    connect(help, &QPushButton::clicked, this, &IntroductionPanel::helpRequested);
    connect(menu, &QPushButton::clicked, this, &IntroductionPanel::mainMenu);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mShow);
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(help);
    buttons->addWidget(menu);

    auto* panel = new QVBoxLayout(this);
    panel->addWidget(welcome);
    panel->addWidget(follow);
    panel->addSpacing(12);
    panel->addLayout(steps);
    panel->addStretch();
    panel->addLayout(buttons);

    // The focus order starts at Start and ends at the check box, even though the check box comes
    // first in the button row.
    setTabOrder(start, help);
    setTabOrder(help, menu);
    setTabOrder(menu, mShow);
}

// Only the heading texts change; the step numbers, object names and layout stay as built.
void IntroductionPanel::setMultiSystem(bool multiSystem) {
    for (int page = Step1; page <= Step5; ++page) {
        mHeadings[static_cast<std::size_t>(page)]->setText(pageHeading(page, multiSystem));
    }
}

bool IntroductionPanel::showIntroduction() const {
    return mShow->isChecked();
}

void IntroductionPanel::setShowIntroduction(bool show) {
    mShow->setChecked(show);
}
