/*
 * Builds the Step 1 form. It holds thirteen line edits described by customerFieldInfos, laid out
 * with captions in a grid beside an explanation, plus Clear and contact buttons. Text the user
 * types is reported through edited(), with projectNameEdited() sent first for the project name.
 * showValues and collect copy the fields to and from CustomerFields through each info's member
 * pointer.
 */
#include "CustomerPage.h"

#include "FieldFilters.h"
#include "UiFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Positions in mFields. Field i is made from mInfos[i], so these values name the right edit only
// while customerFieldInfos lists the fields in this order. Captions is indexed by the same
// positions.
enum Field {
    ProjectName,
    Contact,
    Title,
    Company,
    Address,
    City,
    State,
    Zip,
    Country,
    AreaCode,
    Telephone,
    Fax,
    Email,
};

const std::array<const char*, 13> Captions{
    "Project Name:", "Contact:", "Title:",     "Company:",   "Address:", "City, State:", "State:",
    "Zip:",          "Country:", "Area Code:", "Telephone:", "Fax:",     "E-mail:"};

const QString Explanation = QStringLiteral(
    "Please enter customer information on the left hand side of this screen. This information "
    "will be displayed together with the estimation results on the final report.");

// The buddy gives the field the focus on the caption's mnemonic. The accessible name is the
// caption without ':' and '&', so "E-mail:" gives "E-mail".
QLabel* captionFor(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(QLatin1Char(':')).remove(QLatin1Char('&')));
    return label;
}

} // namespace

CustomerPage::CustomerPage(const FeatureSwitches& switches, QWidget* parent)
    : QWidget(parent), mInfos(customerFieldInfos(switches)) {
    const bool zipInCityPlace = switches.IsSwitchOff(FeatureSwitch::SeparateCityZip);
    for (std::size_t i = 0; i < mInfos.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(mInfos[i].objectName));
        limitTyping(edit, mInfos[i].maxLength);
        installKeyFilter(edit, mInfos[i].filter);
        mFields[i] = edit;
        // textEdited fires for the user's typing but not for setText in showValues, so loading
        // values sends neither signal. For the project name, projectNameEdited goes out before
        // edited().
        connect(edit, &QLineEdit::textEdited, this, [this, i] {
            if (i == ProjectName) {
                emit projectNameEdited();
            }
            emit edited();
        });
    }
    mFocusLeft.watch(mFields[ProjectName], [this] { emit projectNameLeft(); });

    mHeading = new QLabel(this);
    mHeading->setObjectName(QStringLiteral("lblStp1_Head"));
    QFont headingFont = mHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    mHeading->setFont(headingFont);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each row puts the caption in column 0 and the field across columns 1 to 3, so the city row
    // can split those columns between City and State.
    const auto addRow = [&](Field f, const QString& caption) {
        grid->addWidget(captionFor(caption, mFields[f], this), row, 0);
        grid->addWidget(mFields[f], row, 1, 1, 3);
        ++row;
    };
    for (const Field f : {ProjectName, Contact, Title, Company, Address}) {
        addRow(f, QLatin1String(Captions[f]));
    }
    if (zipInCityPlace) {
        // One field for city, state and zip: the others are not used.
        addRow(Zip, cityLabelText(switches));
        // They are hidden rather than left out, so showValues and collect still copy their
        // members.
        mFields[City]->hide();
        mFields[State]->hide();
    } else {
        // City takes column 1, the only stretching column, and State takes column 2, so State
        // keeps its narrow width.
        grid->addWidget(captionFor(cityLabelText(switches), mFields[City], this), row, 0);
        grid->addWidget(mFields[City], row, 1);
        mFields[State]->setAccessibleName(QStringLiteral("State"));
        // Width of three "W" characters plus 12 pixels.
        mFields[State]->setMaximumWidth(
            mFields[State]->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
        grid->addWidget(mFields[State], row, 2);
        ++row;
        addRow(Zip, QLatin1String(Captions[Zip]));
    }
    for (const Field f : {Country, AreaCode, Telephone, Fax, Email}) {
        addRow(f, QLatin1String(Captions[f]));
    }
    grid->setColumnStretch(1, 1);

    auto* clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("btnStp1_Clear"));
    clear->setAutoDefault(false);
    // clear() does not emit textEdited, so both signals are sent by hand, as typing would send
    // them.
    connect(clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* edit : mFields) {
            edit->clear();
        }
        emit projectNameEdited();
        emit edited();
    });
    auto* contact = new QPushButton(QStringLiteral("Edit contact information"), this);
    contact->setObjectName(QStringLiteral("btnStp1_EditCont"));
    contact->setAutoDefault(false);
    connect(contact, &QPushButton::clicked, this, &CustomerPage::editContactInformation);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addWidget(contact);
    buttons->addStretch();
    left->addLayout(buttons);
    left->addStretch();

    auto* explanation = new QLabel(Explanation, this);
    explanation->setObjectName(QStringLiteral("lblStp1_Expl"));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(explanation, 2);

    auto* page = new QVBoxLayout(this);
    page->addWidget(mHeading);
    page->addLayout(columns, 1);

    // Tab order: top to bottom, the buttons last.
    QWidget* previous = nullptr;
    // The chain covers all thirteen fields, hidden ones included. Tabbing passes over hidden
    // widgets, so the same chain serves both city layouts.
    for (const Field f : {ProjectName, Contact, Title, Company, Address, City, State, Zip, Country,
                          AreaCode, Telephone, Fax, Email}) {
        if (previous != nullptr) {
            setTabOrder(previous, mFields[f]);
        }
        previous = mFields[f];
    }
    setTabOrder(previous, clear);
    setTabOrder(clear, contact);
}

void CustomerPage::setHeading(const QString& heading) {
    mHeading->setText(heading);
}

void CustomerPage::showValues(const CustomerFields& customer) {
    for (std::size_t i = 0; i < mInfos.size(); ++i) {
        // Each info's member points into CustomerFields, so edit i shows the member that mInfos[i]
        // names.
        mFields[i]->setText(customer.*(mInfos[i].member));
    }
}

void CustomerPage::collect(CustomerFields& customer) const {
    for (std::size_t i = 0; i < mInfos.size(); ++i) {
        customer.*(mInfos[i].member) = mFields[i]->text();
    }
}

QLineEdit* CustomerPage::projectNameField() const {
    return mFields[ProjectName];
}
