/*
 * Reads DTDs and documents held in memory with the OpenSP parser and turns its events into plain
 * declaration records and a node tree. Dtd::Parse runs one reading up to the end of the prolog,
 * two when no document type name is given, and keeps the live DTD so that QueryAvailTag can walk
 * its content models. ParseResult::End writes the DTD's text out again with the entities added
 * since, puts the document behind it and builds the tree in a second, full reading. Both go
 * through Reading, which prepares the text and maps message positions back to the caller's units.
 * A DTD must therefore be parsed before a path is asked or a document ended.
 */
#include "platform/makers/sgml_parser_engine.h"

#include <OpenSP/config.h>
// config.h comes first: the other headers read its settings.
#include <OpenSP/Attribute.h>
#include <OpenSP/CodingSystemKit.h>
#include <OpenSP/ContentToken.h>
#include <OpenSP/Dtd.h>
#include <OpenSP/ElementType.h>
#include <OpenSP/EntityCatalog.h>
#include <OpenSP/Entity.h>
#include <OpenSP/Event.h>
#include <OpenSP/ExtendEntityManager.h>
#include <OpenSP/ExternalId.h>
#include <OpenSP/LiteralStorage.h>
#include <OpenSP/Markup.h>
#include <OpenSP/Message.h>
#include <OpenSP/ParserOptions.h>
#include <OpenSP/SgmlParser.h>
#include <OpenSP/Text.h>

#include <algorithm>
#include <new>

namespace mavo::platform::sgmlp {

using namespace OpenSP;

namespace {

// The reference concrete syntax over the whole character set, with names kept
// in their case: a DTD written in lower case means lower case. OMITTAG and
// SHORTTAG stay on, as the documents the editor writes rely on them. A line
// ends with a line feed in the library's texts; the parser reads each as a
// record end and start.
constexpr char kSgmlDeclaration[] =
    "<!SGML \"ISO 8879:1986 (ENR)\" "
    "CHARSET BASESET \"ISO Registration Number 177//CHARSET ISO/IEC 10646-1:1993 UCS-4 with implementation level "
    "3//ESC 2/5 2/15 4/6\" "
    "DESCSET 0 9 UNUSED 9 2 9 11 2 UNUSED 13 1 13 14 18 UNUSED 32 95 32 127 1 UNUSED 128 32 UNUSED "
    "160 55136 160 55296 2048 UNUSED 57344 1056768 57344 "
    "CAPACITY PUBLIC \"ISO 8879:1986//CAPACITY Reference//EN\" "
    "SCOPE DOCUMENT "
    "SYNTAX SHUNCHAR CONTROLS 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
    "127 "
    "BASESET \"ISO 646IRV:1991//CHARSET International Reference Version (IRV)//ESC 2/8 4/2\" "
    "DESCSET 0 128 0 "
    "FUNCTION RE 13 RS 10 SPACE 32 TAB SEPCHAR 9 "
    "NAMING LCNMSTRT \"\" UCNMSTRT \"\" LCNMCHAR \".-_\" UCNMCHAR \".-_\" "
    "NAMECASE GENERAL NO ENTITY NO "
    "DELIM GENERAL SGMLREF SHORTREF SGMLREF "
    "NAMES SGMLREF "
    "QUANTITY SGMLREF ATTCNT 256 GRPCNT 256 GRPGTCNT 256 LITLEN 65000 NAMELEN 256 TAGLVL 256 "
    "FEATURES MINIMIZE DATATAG NO OMITTAG YES RANK NO SHORTTAG YES "
    "LINK SIMPLE NO IMPLICIT NO EXPLICIT NO "
    "OTHER CONCUR NO SUBDOC NO FORMAL NO "
    "APPINFO NONE>\n";

// A name no DTD declares: the first reading of a DTD without a document type
// name runs under it to learn the first element.
constexpr char16_t kProbeName[] = u"mavo-doctype-probe";

// Joins each surrogate pair into one character, as the parser counts characters and not UTF-16
// units: D840 DC0B gives 0x10000 + (0x40 << 10) + 0xB = 0x2000B. A surrogate without its partner
// is passed on as it stands.
StringC ToStringC(std::u16string_view s) {
  StringC out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    Char c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      // The low half has been used up with the high one.
      ++i;
    }
    out += c;
  }
  return out;
}

// The way back from ToStringC: 0x2000B less 0x10000 is 0x1000B, whose upper bits give D840 and
// whose lower ten give DC0B. The result can be longer than n, so the reserve is only a first
// guess.
std::u16string ToU16(const Char* p, std::size_t n) {
  std::u16string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Char c = p[i];
    if (c >= 0x10000 && c <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::u16string ToU16(const StringC& s) { return ToU16(s.data(), s.size()); }

// Widens byte by byte, which is right for ASCII text only.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// A severity without a case of its own counts as a plain error.
std::int32_t CodeOf(const Message& m) {
  switch (m.type->severity()) {
    case MessageType::info: return kCodeInfo;
    case MessageType::warning: return kCodeWarning;
    case MessageType::quantityError: return kCodeQuantityError;
    case MessageType::idrefError: return kCodeIdrefError;
    default: return kCodeError;
  }
}

// Where a location stands in the document entity (its storage offset, line
// and column), following entity references out to where they were made.
long StorageOffset(const Location& at, unsigned long& line, unsigned long& column) {
  // Each turn goes one origin outwards; the origin without a parent is the outermost entity, whose
  // index is the one wanted. The depth limit bounds the walk.
  Location loc = at;
  for (int depth = 0; depth < 64 && !loc.origin().isNull(); ++depth) {
    const Origin* origin = loc.origin().pointer();
    if (origin->parent().origin().isNull()) {
      StorageObjectLocation where;
      const ExternalInfo* info = origin->externalInfo();
      // line and column are written only when the storage can place the offset. Otherwise they
      // keep what the caller put in, which is why Note starts both at 0 and reads 0 as unknown.
      if (info && ExtendEntityManager::externalize(info, origin->startOffset(loc.index()), where)) {
        line = where.lineNumber;
        column = where.columnNumber;
        return static_cast<long>(where.storageObjectOffset);
      }
      return static_cast<long>(loc.index());
    }
    loc = origin->parent();
  }
  // Reached by a location without an origin, or by one nested deeper than the limit.
  return 0;
}

// No catalogue: public identifiers resolve to nothing, so an external
// entity is one the parser cannot open.
class NoCatalogs : public ExtendEntityManager::CatalogManager {
 public:
  // An empty catalogue, so that a lookup finds no entry.
  ConstPtr<EntityCatalog> makeCatalog(StringC&, const CharsetInfo&, ExtendEntityManager*, Messenger&) const override {
    return new EntityCatalog;
  }
  // Nothing to map: the system identifier stands as given.
  Boolean mapCatalog(ParsedSystemId&, ExtendEntityManager*, Messenger&) const override { return 1; }
};

// One reading of a document entity held in memory: the entity manager knows
// literal text and nothing else, so nothing is read from files or the network.
struct Reading {
  // The constructor fills these before the parser is initialised with their address.
  ParserOptions options;
  SgmlParser parser;
  // Note subtracts this from a position. It is counted in the entity as handed in, before record
  // ends and character references are put into it.
  long prefix = 0;  // units before the caller's text
  // Entry n - 1 is the unit where line n begins, so the first entry is 0.
  std::vector<long> lineStarts;  // of the caller's lines in the entity

  // Two things are built from the entity in one pass: the line table in the caller's units, and
  // the text the parser reads, which is longer. With a, line feed, b the table is 0 and 2, while
  // the parser's text gains a carriage return before the line feed.
  Reading(const std::u16string& entity, long prefixUnits, bool instance) : prefix(prefixUnits) {
    lineStarts.push_back(0);
    std::u16string records;
    for (std::size_t i = 0; i < entity.size(); ++i) {
      if (entity[i] == u'\n') {
        lineStarts.push_back(static_cast<long>(i + 1));
        // One record end per line: a CR LF has its own already.
        if (i == 0 || entity[i - 1] != u'\r') records += u'\r';
      }
      // The literal storage reads character references in the identifier
      // itself: an ampersand of the text stays one by being one.
      if (entity[i] == u'&') {
        // The line table is not touched here: it counts the ampersand as the one unit it is in the
        // entity.
        records += u"&#38;";
        continue;
      }
      records += entity[i];
    }
    // Made at the first reading and shared by the later ones.
    static ConstPtr<InputCodingSystemKit> kit(CodingSystemKit::make(nullptr));
    options.omittag = 1;
    options.shorttag = 1;
    // Comments reach End as events only when asked for. A reading for the DTD stops at the end of
    // the prolog and has no use for them.
    if (instance) {
      options.eventsWanted.addCommentDecls();
      options.eventsWanted.addInstanceMarkup();
    }
    // The literal manager is the only storage manager here. Its name has to agree with the storage
    // name in front of the system identifier below, by which the parser picks it.
    ExtendEntityManager* manager =
        ExtendEntityManager::make(new LiteralStorageManager("LITERAL"), kit->identityInputCodingSystem(), kit, 1);
    manager->setCatalogManager(new NoCatalogs);  // the manager owns it
    SgmlParser::Params params;
    // The whole entity travels inside the system identifier, which is why ampersands had to be
    // written as references above.
    params.sysid = ToStringC(u"<LITERAL>" + records);
    params.entityManager = manager;
    params.options = &options;
    parser.init(params);
  }

  void Note(const Message& m, std::vector<ParserMessage>& out) const {
    unsigned long line = 0;
    unsigned long column = 0;
    const long counted = StorageOffset(m.loc, line, column);
    // Lines and their 1-based columns are the caller's own: the storage's
    // offsets count record boundaries the parser made of the line feeds.
    const long unit = line >= 1 && line <= lineStarts.size() && column >= 1
                          ? lineStarts[line - 1] + static_cast<long>(column) - 1
                          : counted;
    const long at = unit - prefix;
    out.push_back({static_cast<std::int32_t>(std::max(at, 0L)), CodeOf(m)});
  }
};

// The units in front of the subset, then the subset and the declaration's end.
std::u16string SubsetHead(std::u16string_view name) {
  // The length of this string is the prefix Parse hands to Reading, so Declaration has to begin
  // with exactly these units, the last line feed included.
  return Ascii(kSgmlDeclaration) + u"<!DOCTYPE " + std::u16string(name) + u" [\n";
}

// A literal holding the text: a double quote inside is a character
// reference, or the literal would end there.
std::u16string QuotedLiteral(std::u16string_view text) {
  // The quotes around the literal are written here, so callers add none of their own.
  std::u16string out = u"\"";
  for (char16_t c : text) {
    if (c == u'"') {
      out += u"&#34;";
    } else {
      out += c;
    }
  }
  return out + u"\"";
}

// The line feed before the closing bracket keeps it off the subset's last line.
std::u16string Declaration(std::u16string_view name, std::u16string_view subset) {
  return SubsetHead(name) + std::u16string(subset) + u"\n]>\n";
}

// ---- Content models written out -----------------------------------------------

void AppendOccurrence(const ContentToken& t, std::u16string& out) {
  // A token that occurs exactly once gets no sign.
  switch (t.occurrenceIndicator()) {
    case ContentToken::opt: out += u'?'; break;
    case ContentToken::plus: out += u'+'; break;
    case ContentToken::rep: out += u'*'; break;
    default: break;
  }
}

// Writes a model by recursion: a group puts its connector between its members and its own
// occurrence sign after the closing bracket, so a, followed by a repeatable choice of b and c,
// comes out as (a,(b|c)*).
void AppendToken(const ContentToken& t, std::u16string& out) {
  if (const ModelGroup* group = t.asModelGroup()) {
    const char16_t connector = group->connector() == ModelGroup::andConnector  ? u'&'
                               : group->connector() == ModelGroup::orConnector ? u'|'
                                                                               : u',';
    out += u'(';
    for (unsigned i = 0; i < group->nMembers(); ++i) {
      if (i) out += connector;
      AppendToken(group->member(i), out);
    }
    out += u')';
  } else if (const LeafContentToken* leaf = t.asLeafContentToken()) {
    const ElementType* e = leaf->elementType();
    // A leaf without an element type stands for character data.
    if (!e) {
      out += u"#PCDATA";  // its repetition is the model's own, not written
      return;
    }
    out += ToU16(e->name());
  }
  AppendOccurrence(t, out);
}

// The four declared contents that are not models give their keyword. A model group is written from
// its compiled form, and without one the text stays empty.
std::u16string ModelText(const ElementDefinition& def) {
  switch (def.declaredContent()) {
    case ElementDefinition::any: return u"ANY";
    case ElementDefinition::cdata: return u"CDATA";
    case ElementDefinition::rcdata: return u"RCDATA";
    case ElementDefinition::empty: return u"EMPTY";
    default: break;
  }
  std::u16string out;
  if (const CompiledModelGroup* g = def.compiledModelGroup()) AppendToken(*g->modelGroup(), out);
  return out;
}

// The same cases as ModelText, as a number: whatever is none of the four keywords counts as a
// model group.
std::int32_t ContentClass(const ElementDefinition& def) {
  switch (def.declaredContent()) {
    case ElementDefinition::cdata: return kContentCdata;
    case ElementDefinition::rcdata: return kContentRcdata;
    case ElementDefinition::empty: return kContentEmpty;
    case ElementDefinition::any: return kContentAny;
    default: return kContentModelGroup;
  }
}

// ---- Attributes and entities ----------------------------------------------------

std::int32_t DeclaredKind(AttributeDefinitionDesc::DeclaredValue v) {
  // The kinds run from 201 to 216 in this order; 0 is left for a value without a case.
  switch (v) {
    case AttributeDefinitionDesc::nameTokenGroup: return 201;
    case AttributeDefinitionDesc::cdata: return 202;
    case AttributeDefinitionDesc::entity: return 203;
    case AttributeDefinitionDesc::entities: return 204;
    case AttributeDefinitionDesc::id: return 205;
    case AttributeDefinitionDesc::idref: return 206;
    case AttributeDefinitionDesc::idrefs: return 207;
    case AttributeDefinitionDesc::name: return 208;
    case AttributeDefinitionDesc::names: return 209;
    case AttributeDefinitionDesc::nmtoken: return 210;
    case AttributeDefinitionDesc::nmtokens: return 211;
    case AttributeDefinitionDesc::notation: return 212;
    case AttributeDefinitionDesc::number: return 213;
    case AttributeDefinitionDesc::numbers: return 214;
    case AttributeDefinitionDesc::nutoken: return 215;
    case AttributeDefinitionDesc::nutokens: return 216;
  }
  return 0;
}

// As with the declared kinds, 0 means that no case fitted.
std::int32_t DefaultKind(AttributeDefinitionDesc::DefaultValueType v) {
  switch (v) {
    case AttributeDefinitionDesc::defaulted: return kDefaultValue;
    case AttributeDefinitionDesc::fixed: return kDefaultFixed;
    case AttributeDefinitionDesc::required: return kDefaultRequired;
    case AttributeDefinitionDesc::current: return kDefaultCurrent;
    case AttributeDefinitionDesc::implied: return kDefaultImplied;
    case AttributeDefinitionDesc::conref: return kDefaultConref;
  }
  return 0;
}

// info() says which of the two pointers it has filled: text for a CDATA value, tokens for a
// tokenized one. A missing value, an implied one and an empty string all come out as empty text,
// so the result alone cannot tell them apart.
std::u16string ValueText(const AttributeValue* value) {
  if (!value) return {};
  const Text* text = nullptr;
  const StringC* tokens = nullptr;
  switch (value->info(text, tokens)) {
    case AttributeValue::cdata: return text ? ToU16(text->string()) : std::u16string();
    case AttributeValue::tokenized: return tokens ? ToU16(*tokens) : std::u16string();
    default: return {};
  }
}

// An element without attributes has no definition list; the loop condition tests the pointer and
// the result is then empty.
std::vector<AttributeDecl> AttributesOf(const ElementType& e) {
  std::vector<AttributeDecl> out;
  const AttributeDefinitionList* list = e.attributeDef().pointer();
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    const AttributeDefinition* def = list->def(i);
    AttributeDefinitionDesc desc;
    def->getDesc(desc);
    AttributeDecl a;
    a.name = ToU16(def->name());
    a.declared = DeclaredKind(desc.declaredValue);
    a.defaultKind = DefaultKind(desc.defaultValueType);
    for (std::size_t v = 0; v < desc.allowedValues.size(); ++v) a.values.push_back(ToU16(desc.allowedValues[v]));
    // An attribute declared without a default value has a null pointer here, which ValueText turns
    // into empty text.
    a.defaultText = ValueText(desc.defaultValue.pointer());
    out.push_back(std::move(a));
  }
  return out;
}

// Covers only what the data type tells. Parse asks BracketedType afterwards, whose answer, if not
// 0, replaces this one.
std::int32_t InternalType(OpenSP::EntityDecl::DataType t) {
  switch (t) {
    case OpenSP::EntityDecl::cdata: return kEntityCdata;
    case OpenSP::EntityDecl::sdata: return kEntitySdata;
    case OpenSP::EntityDecl::pi: return kEntityPi;
    default: return kEntityText;
  }
}

// A STARTTAG, ENDTAG, MS or MD entity keeps its text between the brackets
// its kind adds ("<" ">", "</" ">", "<![" "]]>", "<!" ">"), whose characters
// come from the brackets, not the literal: the opening one tells the kind,
// and the text declared is what lies between them. 0 for another entity.
std::int32_t BracketedType(const InternalEntity& entity, std::u16string& literal) {
  // Counts opening bracket characters from the front and closing ones from the back by their
  // origin. An ENDTAG entity declared as p is held as four characters: from stops at 2, to at 3,
  // and literal becomes p.
  const Text& text = entity.text();
  const std::size_t size = text.size();
  const auto bracket = [&text](std::size_t i, bool open) {
    const Origin* origin = nullptr;
    Index index = 0;
    // Looks at where the character came from and not at what it is, so an angle bracket the author
    // typed in the literal is not taken for a delimiter.
    return text.charLocation(i, origin, index) && origin &&
           (open ? origin->inBracketedTextOpenDelim() : origin->inBracketedTextCloseDelim());
  };
  std::size_t from = 0;
  while (from < size && bracket(from, true)) ++from;
  // literal is left as it was, so the text Parse has already stored stays valid.
  if (from == 0) return 0;
  // The lower bound from keeps to from running into the opening bracket when the declared text is
  // empty.
  std::size_t to = size;
  while (to > from && bracket(to - 1, false)) --to;
  const std::u16string all = ToU16(text.string());
  literal = all.substr(from, to - from);
  const std::u16string open = all.substr(0, from);
  if (open == u"</") return kEntityEndTag;
  if (open == u"<![") return kEntityMarkedSection;
  if (open == u"<!") return kEntityDeclaration;
  // What remains is the single opening bracket of a start tag.
  return kEntityStartTag;
}

// Gives the data type alone; Parse adds the bit for a public or a system identifier.
std::int32_t ExternalType(OpenSP::EntityDecl::DataType t) {
  switch (t) {
    case OpenSP::EntityDecl::cdata: return kEntityCdata;
    case OpenSP::EntityDecl::sdata: return kEntitySdata;
    case OpenSP::EntityDecl::ndata: return kEntityNdata;
    case OpenSP::EntityDecl::subdoc: return kEntitySubdoc;
    default: return kEntityText;
  }
}

// The order that element numbers and the lists of next elements rest on. Elements named together
// in one declaration can share its location, so the element's index decides between them. Two
// different elements thus do not compare as equal, which the removal of duplicates in AppendNext
// relies on.
bool DeclaredBefore(const ElementType* a, const ElementType* b) {
  const long la = a->definition() ? static_cast<long>(a->definition()->location().index()) : 0;
  const long lb = b->definition() ? static_cast<long>(b->definition()->location().index()) : 0;
  return la != lb ? la < lb : a->index() < b->index();
}

}  // namespace

// ---- The DTD ------------------------------------------------------------------------

struct Dtd::Live {
  // Keeps the parser that built the DTD for as long as the DTD is used. Members are destroyed in
  // reverse order, so the DTD pointer is let go before the reading.
  std::unique_ptr<Reading> reading;
  ConstPtr<OpenSP::Dtd> dtd;
};

// Constructor and destructor are defined after Live, because destroying what live_ holds needs the
// complete type.
Dtd::Dtd() = default;
Dtd::~Dtd() = default;

namespace {

// Reads the declaration and the subset up to the end of the prolog; the
// DTD it built, null when the reading gave none.
ConstPtr<OpenSP::Dtd> ReadProlog(Reading& reading, std::vector<ParserMessage>& messages) {
  ConstPtr<OpenSP::Dtd> dtd;
  for (Event* e = reading.parser.nextEvent(); e; e = reading.parser.nextEvent()) {
    // Copied out, since the event is already deleted when the type is tested for the last time
    // below.
    const Event::Type type = e->type();
    if (type == Event::message) reading.Note(static_cast<MessageEvent*>(e)->message(), messages);
    // The counted pointer holds the DTD beyond the deletion of the event it came with.
    if (type == Event::endProlog) dtd = static_cast<EndPrologEvent*>(e)->dtdPointer();
    delete e;
    // Going on would ask for the document element, which a bare declaration does not have.
    if (type == Event::endProlog) break;
  }
  return dtd;
}

// Elements that are only mentioned in a model or an attribute list have no definition, or an
// undefined one, and are passed over. Null when nothing is declared.
const ElementType* FirstDeclared(const OpenSP::Dtd& dtd) {
  const ElementType* first = nullptr;
  OpenSP::Dtd::ConstElementTypeIter it = dtd.elementTypeIter();
  for (const ElementType* e = it.next(); e; e = it.next()) {
    if (e->definition() && !e->definition()->undefined() && (!first || DeclaredBefore(e, first))) first = e;
  }
  return first;
}

}  // namespace

// Returns null when the text gives no DTD or declares no element; messages may have been filled
// even then. An empty name costs an extra reading, whose only yield is the name of the first
// declared element.
std::unique_ptr<Dtd> Dtd::Parse(std::u16string_view text, std::u16string_view name,
                                std::vector<ParserMessage>& messages) {
  std::u16string doctype(name);
  if (doctype.empty()) {
    std::vector<ParserMessage> ignored;
    const std::u16string entity = Declaration(kProbeName, text);
    // The prefix is measured with the probe name, not with the name found later, as the two differ
    // in length.
    Reading probe(entity, static_cast<long>(SubsetHead(kProbeName).size()), false);
    ConstPtr<OpenSP::Dtd> dtd = ReadProlog(probe, ignored);
    const ElementType* first = dtd.isNull() ? nullptr : FirstDeclared(*dtd);
    if (!first) {
      // The first reading's messages are passed on only when it is the last one. Otherwise the
      // second reading meets the same text and reports for itself, and they would appear twice.
      messages.insert(messages.end(), ignored.begin(), ignored.end());
      return nullptr;
    }
    doctype = ToU16(first->name());
  }
  std::unique_ptr<Dtd> out(new (std::nothrow) Dtd);
  if (!out) return nullptr;
  out->live_ = std::make_unique<Live>();
  const long prefix = static_cast<long>(SubsetHead(doctype).size());
  out->live_->reading = std::make_unique<Reading>(Declaration(doctype, text), prefix, false);
  out->live_->dtd = ReadProlog(*out->live_->reading, messages);
  if (out->live_->dtd.isNull()) return nullptr;
  const OpenSP::Dtd& dtd = *out->live_->dtd;
  std::vector<const ElementType*> declared;
  OpenSP::Dtd::ConstElementTypeIter it = dtd.elementTypeIter();
  for (const ElementType* e = it.next(); e; e = it.next()) {
    if (e->definition() && !e->definition()->undefined()) declared.push_back(e);
  }
  if (declared.empty()) return nullptr;
  // The place in this order becomes the element's number in ElementId, so the sort has to come
  // before the records are made.
  std::sort(declared.begin(), declared.end(), DeclaredBefore);
  for (const ElementType* e : declared) {
    ElementDecl d;
    d.name = ToU16(e->name());
    d.content = ContentClass(*e->definition());
    d.model = ModelText(*e->definition());
    d.omitStart = e->definition()->canOmitStartTag();
    d.omitEnd = e->definition()->canOmitEndTag();
    d.attributes = AttributesOf(*e);
    out->elements_.push_back(std::move(d));
  }
  OpenSP::Dtd::ConstEntityIter entities = dtd.generalEntityIter();
  for (ConstPtr<Entity> e = entities.next(); !e.isNull(); e = entities.next()) {
    EntityDecl d;
    d.name = ToU16(e->name());
    if (const InternalEntity* internal = e->asInternalEntity()) {
      d.type = InternalType(e->dataType());
      d.text = ToU16(internal->string());
      // The plain literal is stored first; only a bracketed entity replaces both its text and its
      // type.
      if (const std::int32_t bracketed = BracketedType(*internal, d.text)) d.type = bracketed;
    } else if (const ExternalEntity* external = e->asExternalEntity()) {
      const ExternalId& id = external->externalId();
      // An entity with both identifiers counts as public: second then holds the public one and
      // text the system one, the layout End writes declarations from.
      d.type = ExternalType(e->dataType()) | (id.publicIdString() ? kEntityPublic : kEntitySystem);
      if (id.systemIdString()) d.text = ToU16(*id.systemIdString());
      if (id.publicIdString()) d.second = ToU16(*id.publicIdString());
    }
    out->entities_.push_back(std::move(d));
  }
  std::sort(out->entities_.begin(), out->entities_.end(),
            [](const EntityDecl& a, const EntityDecl& b) { return a.name < b.name; });
  // End builds the document's prolog from this text, so a copy of our own is kept and not the
  // caller's view.
  out->text_ = std::u16string(text);
  out->doctypeName_ = doctype;
  return out;
}

// Numbers start at 1 in order of declaration, which leaves 0 for a name that is not declared. The
// comparison is exact, in keeping with names that hold their case.
std::int32_t Dtd::ElementId(std::u16string_view name) const {
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].name == name) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

namespace {

// One level of a path: the element, and how far its content model has been used up by the children
// entered so far.
struct OpenElement {
  const ElementType* type;
  MatchState match;
};

// Splits "<a<b</b" into its items: the name and whether it closes.
bool NextItem(std::u16string_view path, std::size_t& at, std::u16string& name, bool& closes) {
  // Moves at to the next item's opening bracket or to the end. Since QueryAvailTag calls only
  // while units remain, false means a malformed path there: a missing bracket or an empty name.
  if (at >= path.size()) return false;
  if (path[at] != u'<') return false;
  ++at;
  closes = at < path.size() && path[at] == u'/';
  if (closes) ++at;
  const std::size_t end = std::min(path.find(u'<', at), path.size());
  name.assign(path.substr(at, end - at));
  at = end;
  return !name.empty();
}

// Adds what the innermost open element takes next: the sign for data first, then the elements in
// order of declaration. A place that takes data, b and i gives <#<b<i.
void AppendNext(const std::vector<OpenElement>& open, const OpenSP::Dtd& dtd, std::u16string& next) {
  const OpenElement& top = open.back();
  const ElementDefinition* def = top.type->definition();
  std::vector<const ElementType*> names;
  bool data = false;
  if (def->declaredContent() == ElementDefinition::modelGroup) {
    // Trying data moves the state, so it is done on a copy and the possible elements are read from
    // the untouched one.
    MatchState probe = top.match;
    data = probe.tryTransitionPcdata();
    Vector<const ElementType*> v;
    top.match.possibleTransitions(v);
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i]) names.push_back(v[i]);  // data is a transition without an element
    }
  } else if (def->declaredContent() == ElementDefinition::any) {
    data = true;
    OpenSP::Dtd::ConstElementTypeIter it = dtd.elementTypeIter();
    for (const ElementType* e = it.next(); e; e = it.next()) {
      if (e->definition() && !e->definition()->undefined()) names.push_back(e);
    }
  } else if (def->declaredContent() != ElementDefinition::empty) {
    // CDATA and RCDATA content is data without child elements; an EMPTY element adds nothing at
    // all.
    data = true;
  }
  if (def->declaredContent() == ElementDefinition::modelGroup || def->declaredContent() == ElementDefinition::any) {
    // An inclusion holds at every depth below the element that declares it, so all open levels are
    // asked and not just the innermost.
    for (const OpenElement& o : open) {
      const ElementDefinition* d = o.type->definition();
      for (std::size_t i = 0; i < d->nInclusions(); ++i) names.push_back(d->inclusion(i));
    }
  }
  std::sort(names.begin(), names.end(), DeclaredBefore);
  // unique() drops neighbours only; the sort before it brings an element allowed by both the model
  // and an inclusion together.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (data) next += u"<#";
  for (const ElementType* e : names) next += u"<" + ToU16(e->name());
}

// The element as the next in a model, past required elements the path left
// out: the path names open elements only, not the siblings closed before.
bool Enter(MatchState& match, const ElementType* e) {
  // Works on a copy, so a refusal leaves match where it was. With a model of head then body, body
  // is not accepted at first; head is required and is stepped over, and the second try succeeds.
  MatchState probe = match;
  for (int skipped = 0; skipped < 256; ++skipped) {
    if (probe.tryTransition(e)) {
      match = probe;
      return true;
    }
    // Nothing required stands in the way, so no further step could make the element fit.
    if (!probe.impliedStartTag()) return false;
    probe.doRequiredTransition();
  }
  return false;
}

}  // namespace

// Replays the path on a stack of open elements and returns the content class of the innermost one,
// with next listing what may follow. -1 stands for a path that is malformed, names an undeclared
// element or breaks a model; next is then empty. With wholeElements the path is taken as a
// complete instance: closed elements must have finished models, and EMPTY ones end by themselves.
std::int32_t Dtd::QueryAvailTag(std::u16string_view path, std::u16string& next, bool wholeElements) const {
  next.clear();
  const OpenSP::Dtd& dtd = *live_->dtd;
  if (path.empty()) {
    next = u"<" + doctypeName_;
    return kContentModelGroup;
  }
  std::vector<OpenElement> open;
  std::size_t at = 0;
  std::u16string name;
  bool closes = false;
  while (at < path.size()) {
    if (!NextItem(path, at, name, closes)) return -1;
    const ElementType* e = dtd.lookupElementType(ToStringC(name));
    if (!e || !e->definition() || e->definition()->undefined()) return -1;
    // an EMPTY element of a whole instance ended with its start tag
    if (wholeElements && open.size() > 1 && open.back().type->definition()->declaredContent() == ElementDefinition::empty) {
      open.pop_back();
    }
    if (closes) {
      // Elements left open inside it end with it, as omitted end tags do.
      auto it = std::find_if(open.rbegin(), open.rend(), [e](const OpenElement& o) { return o.type == e; });
      if (it == open.rend()) return -1;
      // A bare path leaves out siblings, so an unfinished model is no mistake there; only a whole
      // instance is held to it.
      if (wholeElements && it->type->definition()->declaredContent() == ElementDefinition::modelGroup &&
          !it->match.isFinished()) {
        return -1;
      }
      // A reverse iterator's base lies one past its element, so the step to next() makes the
      // erased range begin with the closed element itself. With a, b and c open, closing b leaves
      // a.
      open.erase(std::next(it).base(), open.end());
      continue;
    }
    if (!open.empty()) {
      OpenElement& top = open.back();
      bool included = false;
      // Inclusions of outer elements count as well, as in AppendNext.
      for (const OpenElement& o : open) {
        for (std::size_t i = 0; i < o.type->definition()->nInclusions(); ++i) {
          included = included || o.type->definition()->inclusion(i) == e;
        }
      }
      const auto content = top.type->definition()->declaredContent();
      if (content == ElementDefinition::modelGroup) {
        // The model is tried first, so an element that fits it moves it on even when it is also an
        // inclusion. One admitted only as an inclusion leaves the model where it was.
        if (!Enter(top.match, e) && !included) return -1;
      } else if (content != ElementDefinition::any && !included) {
        return -1;
      }
    }
    // The first item, or one after everything was closed, arrives here without a parent check. The
    // state starts at the beginning of the model; for content other than a model group it is not
    // consulted.
    open.push_back({e, MatchState(e->definition()->compiledModelGroup())});
  }
  // Everything the path opened was closed again, which is answered like an empty path.
  if (open.empty()) {
    next = u"<" + doctypeName_;
    return kContentModelGroup;
  }
  // Refers to the definition in the DTD, not to the stack entry, so it stays valid after the pop
  // below.
  const ElementDefinition& last = *open.back().type->definition();
  // An EMPTY element of a whole instance is complete at its start tag: what
  // may follow is what its parent takes next.
  if (wholeElements && last.declaredContent() == ElementDefinition::empty && open.size() > 1) {
    open.pop_back();
    AppendNext(open, dtd, next);
    // The class is still that of the EMPTY element, while next already speaks of its parent.
    return ContentClass(last);
  }
  AppendNext(open, dtd, next);
  return ContentClass(last);
}

// ---- Documents ----------------------------------------------------------------------

Node* ParseResult::Add(Node* under, std::int32_t type) {
  // Nodes are linked by plain pointers, so nodes_ has to be a container that does not move its
  // elements when it grows at the end.
  Node& n = nodes_.emplace_back();
  n.type = type;
  n.parent = under;
  n.prev = under->last;
  if (under->last) {
    under->last->next = &n;
  } else {
    under->child = &n;
  }
  // Set after the old last node has been linked, which is needed above for prev and next.
  under->last = &n;
  // Nodes are added as the parser meets them, so the numbers rise in document order.
  n.number = ++numbered_;
  return &n;
}

// Works once: a second call, or one without a DTD, returns and changes nothing.
void ParseResult::End() {
  if (ended_ || !dtd_) return;
  ended_ = true;
  doctypeName_ = dtd_->DoctypeName();
  std::u16string subset = dtd_->Text();
  // Entities declared after the DTD was read are part of what documents see.
  for (const EntityDecl& e : dtd_->Entities()) {
    // Those read with the DTD are in its text already.
    if (e.origin != kOriginAdded) continue;
    // Added behind the DTD's text: in SGML the first declaration of an entity holds, so an added
    // one does not displace one the text makes.
    subset += u"\n<!ENTITY " + e.name + u" ";
    if (e.type & kEntityPublic) {
      subset += u"PUBLIC " + QuotedLiteral(e.second) + u" " + QuotedLiteral(e.text) + u">";
    } else if (e.type & kEntitySystem) {
      subset += u"SYSTEM " + QuotedLiteral(e.text) + u">";
    } else {
      subset += QuotedLiteral(e.text) + u">";
    }
  }
  const std::u16string head = Declaration(doctypeName_, subset);
  // The whole declaration is the prefix, so message positions count from the first unit of input_
  // and a message about the DTD itself is reported at 0.
  Reading reading(head + input_, static_cast<long>(head.size()), true);
  // The innermost open node, to which new nodes are added.
  Node* at = &root_;
  // The expansion of a general entity is not the document's: the reference
  // stands for it. The parser does not end every entity it starts with an
  // event, so the place each piece came from tells.
  auto inEntity = [](const Location& loc) {
    // Climbs through every enclosing origin, so text several entities deep is recognised as well.
    for (const Origin* o = loc.origin().pointer(); o; o = o->parent().origin().pointer()) {
      const EntityOrigin* from = o->asEntityOrigin();
      const Entity* entity = from ? from->entity() : nullptr;
      if (entity && entity->declType() == OpenSP::EntityDecl::generalEntity) return true;
    }
    return false;
  };
  std::int32_t skipped = 0;  // elements of an expansion still open
  for (Event* e = reading.parser.nextEvent(); e; e = reading.parser.nextEvent()) {
    switch (e->type()) {
      case Event::message: reading.Note(static_cast<MessageEvent*>(e)->message(), messages_); break;
      case Event::startElement: {
        auto* s = static_cast<StartElementEvent*>(e);
        if (skipped > 0 || inEntity(s->location())) {
          // Elements inside a skipped one are counted too, so that each end event finds its start.
          // An entity holding x with y inside takes the count to 1, 2, 1 and back to 0.
          ++skipped;
          break;
        }
        Node* n = Add(at, kNodeElement);
        n->name = ToU16(s->elementType()->name());
        n->tagId = dtd_->ElementId(n->name);
        const AttributeList& list = s->attributes();
        for (unsigned i = 0; i < list.size(); ++i) {
          // Only attributes written in the start tag are kept; values the DTD supplies are left
          // out.
          if (list.specified(i)) n->attributes.emplace_back(ToU16(list.name(i)), ValueText(list.value(i)));
        }
        at = n;
        break;
      }
      case Event::endElement:
        if (skipped > 0) {
          // The end of an element that got no node must not move at.
          --skipped;
        } else if (at->parent) {
          at = at->parent;
        }
        break;
      case Event::characterData: {
        auto* d = static_cast<DataEvent*>(e);
        if (skipped > 0 || inEntity(d->location())) break;
        // Data can arrive in several pieces; those that follow one another directly are joined in
        // one text node. An entity's nodes in between start a new one.
        Node* n = at->last && at->last->type == kNodeText ? at->last : Add(at, kNodeText);
        n->text += ToU16(d->data(), d->dataLength());
        break;
      }
      case Event::sdataEntity: {
        auto* d = static_cast<SdataEntityEvent*>(e);
        if (skipped > 0 || inEntity(d->location())) break;
        // The reference becomes a pair of sibling nodes, the start with the name and then the end,
        // with no content between them.
        Add(at, kNodeEntity)->name = ToU16(d->entity()->name());
        Add(at, kNodeEntityEnd);
        break;
      }
      case Event::pi: {
        auto* p = static_cast<PiEvent*>(e);
        if (skipped > 0 || inEntity(p->location())) break;
        Add(at, kNodeInstruction)->text = ToU16(p->data(), p->dataLength());
        break;
      }
      case Event::commentDecl: {
        auto* c = static_cast<MarkupEvent*>(e);
        if (skipped > 0 || inEntity(c->location())) break;
        Node* n = Add(at, kNodeComment);
        // One declaration can hold several comments; their texts are joined in the one node, and
        // the other parts of the markup are passed over.
        for (MarkupIter it(c->markup()); it.valid(); it.advance()) {
          if (it.type() == Markup::comment) n->text += ToU16(it.charsPointer(), it.charsLength());
        }
        break;
      }
      case Event::entityStart: {
        auto* s = static_cast<EntityStartEvent*>(e);
        const Entity* entity = s->entity();
        // Only the outermost reference gets nodes. The test asks where the reference itself
        // stands, because the origin of the new entity would count as inside a general entity
        // every time.
        if (skipped == 0 && entity && entity->declType() == OpenSP::EntityDecl::generalEntity &&
            !inEntity(s->entityOrigin()->parent())) {
          Add(at, kNodeEntity)->name = ToU16(entity->name());
          Add(at, kNodeEntityEnd);
        }
        break;
      }
      default: break;
    }
    // The events belong to the caller. The breaks above leave only the switch, so skipped events
    // come here too.
    delete e;
  }
}

}  // namespace mavo::platform::sgmlp
