// The namespace of a print-ticket keyword. The prefix of each kind is the one the ticket
// itself binds on its root element; the same values tag the device's own names of paper
// sizes and trays, whose prefix the ticket writers put back.
#pragma once

enum NamespaceKind : int {
  kNamespacePsf = 0,
  kNamespacePsk = 1,
  kNamespaceZodm = 2,
  kNamespaceZo = 3,
};
