#include "xps/filter/printticket/binding_feature.h"

CXDBindingFeature::CXDBindingFeature(IXMLDOMDocument2* ticket, const WCHAR* keyword)
    : CXDPrintTicketDom(ticket), keyword_(keyword) {}
