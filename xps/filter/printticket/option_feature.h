// Reads and writes of a feature's option through the keyword's option table: the one
// lookup and the one writer behind every option accessor of the ticket reader.
#pragma once

#include <cstdint>

#include "xps/filter/printticket/option_table.h"
#include "xps/filter/printticket/print_schema_dom.h"

// The feature's selected option looked up in the table: S_OK and its index, or -1 when
// the option is in no entry. The read's failure as it is: 0x80070490 when the feature
// is absent, E_INVALIDARG for an empty option. zodm options are read with the zodm
// prefix removed, others with any prefix removed.
HRESULT FindOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, int32_t* index);

// The accessor contract on what FindOption gave (found, index): a listed option is
// stored in *value; an unlisted one and an absent feature follow the table's rules;
// any other failure leaves *value as it was and is returned.
HRESULT ApplyOption(const CXDOptionTable& table, HRESULT found, int32_t index, int32_t* value);

// FindOption, then ApplyOption. A null value gives E_POINTER.
HRESULT ReadOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, int32_t* value);

// The writer contract: an index outside the table gives E_INVALIDARG before the ticket
// is touched; every feature of the keyword in the table's namespace is removed and a new
// one with the option of that index appended to the root. A null index gives E_POINTER.
HRESULT WriteOption(CXDPrintSchemaDom& ticket, const CXDOptionTable& table, const int32_t* index);

// The same with an option of the caller's (a device's own name), written with the prefix
// of optionKind; psk features only take an option of another namespace.
HRESULT WriteNamedOption(CXDPrintSchemaDom& ticket,
                         const CXDOptionTable& table,
                         const WCHAR* option,
                         int32_t optionKind);

// Removes every feature of the table's keyword in its namespace; S_FALSE once none is left.
HRESULT RemoveOptionFeature(CXDPrintSchemaDom& ticket, const CXDOptionTable& table);
