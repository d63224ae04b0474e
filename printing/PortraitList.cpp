/*
 * Prepares a clsPrint to print a portrait list on the system printer, naming the document before
 * the printer is handed over.
 */
#include "printing/PortraitList.h"

#include "common/SystemPrinter.h"
#include "platform/PrintSurface.h"
#include "printing/clsPrint.h"

void setUpPortraitList(clsPrint& print, const QString& documentName)
{
    systemPrinter().setDocumentName(documentName);
    print.setPrintObj(&systemPrinter());
    // The type must come before the orientation, because setPrinterOrientation passes the
    // orientation to the surface only when the type is already "Printer".
    print.setPrintType("Printer");
    // Any mode other than 0 makes doPrinting keep the widths the caller sets instead of computing
    // them.
    print.setColWidthMode(1);
    print.setPrinterOrientation(1);
    print.setBottomMargin(2000);
    print.setLeftMargin(400);
    print.setRightMargin(1000);
    print.setTopMargin(1000);
    print.setTxtToBorderMargin(40);
}
