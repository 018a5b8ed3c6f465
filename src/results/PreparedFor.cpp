#include "PreparedFor.h"

QStringList preparedForLines(const CustomerFields& customer, const FeatureSwitches& switches) {
    QStringList lines;
    for (const QString* field :
         {&customer.contact, &customer.title, &customer.company, &customer.address}) {
        if (!field->isEmpty()) {
            lines << *field;
        }
    }
    if (switches.IsSwitchOff(FeatureSwitch::SeparateCityZip)) {
        // The zip field then holds city, state and zip together.
        if (!customer.zip.isEmpty()) {
            lines << customer.zip;
        }
    } else if (!customer.city.isEmpty()) {
        lines << customer.city + QStringLiteral(", ") + customer.state + QLatin1Char(' ') +
                     customer.zip;
    }
    return lines;
}
