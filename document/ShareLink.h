#pragma once

#include "core/samples/Import.h"
#include "document/Document.h"
#include "document/LinkFormat.h"

// A share link made of a document, and opened in one: the link's format
// is document/LinkFormat.h.

// What Document shows, of the memo's Text as Table offers it: the link's
// content. Screen says what is open over the figure.
TShared SharedOf(const TDocument& Document, const std::string& Text, const Core::TTable& Table, int StartCol,
                 bool SkipMissing, TSharedScreen Screen);

// Shared opened in Document, as the page does: the memo's text in Table
// with its fields chosen, imported from an empty document, then the view.
// A choice that does not fit the text is a damaged link, found before
// anything changes; an error of the import itself goes on to the caller
// with the view set, as the import button leaves it.
void OpenShared(const TShared& Shared, TDocument& Document, Core::TTable& Table, Core::TSampleGrid& Grid);

// Whether Document holds what opening Shared gives: the columns' values and
// names. When it does not (the memo changed since its import, or imports
// from several start columns), the link shows another figure. Text that
// cannot be imported makes no link: the import's error.
bool ShowsShared(const TDocument& Document, const TShared& Shared);
