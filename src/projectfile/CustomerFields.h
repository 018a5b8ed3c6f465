#pragma once
// The customer of a project (Step 1): the project name and the twelve "prepared for"
// texts. One type from the file through the editor to the report.

#include <QString>

struct CustomerFields {
    QString projectName; // ProjectName
    QString contact;     // ContactFor
    QString title;       // TitleFor
    QString company;     // CompanyFor
    QString address;     // AddressFor
    QString city;        // CityFor
    QString state;       // StateFor
    QString zip;         // ZipFor
    QString country;     // CountryFor
    QString areaCode;    // AreaCodeFor
    QString telephone;   // TelFor
    QString fax;         // FaxFor
    QString email;       // EmailFor
};
