#pragma once
// What every part of the sample household needs: the connection, the scale
// that multiplies all row counts, and the twenty years the records span.
// Each area fills its tables with a random sequence of its own, so a change
// in one area leaves the rows of the others as they were.

#include <QDate>

#include <cmath>

struct sqlite3;

inline const QDate kFirstDay(2007, 1, 1);
inline const QDate kLastDay(2026, 12, 31);

struct Household {
    sqlite3* h = nullptr;
    double scale = 1.0;

    // A row count of the full household, scaled; at least one row.
    qint64 count(qint64 full) const
    {
        const qint64 n = qint64(std::llround(double(full) * scale));
        return n < 1 ? 1 : n;
    }
};

// In the order they run: lists and parents before the rows pointing at them.
void FillSharedLists(const Household& home);
void FillCashbook(const Household& home);
void FillAddresses(const Household& home);
void FillInsurance(const Household& home);
void FillInventory(const Household& home);
void FillSupplies(const Household& home);
void FillOrders(const Household& home);
void FillMedia(const Household& home);
void FillPictures(const Household& home);
void FillLiterature(const Household& home);
void FillWines(const Household& home);
void FillRecipes(const Household& home);
void FillDepot(const Household& home);
void FillTrips(const Household& home);
void FillTravelCost(const Household& home);
void FillDriveBook(const Household& home);
void FillCollections(const Household& home);
void FillLinks(const Household& home);
