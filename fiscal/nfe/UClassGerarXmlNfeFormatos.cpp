// DOM writers, value formats, the access key and the date-time texts of the NF-e.
#include "UClassGerarXmlNfe.h"
#include "UConsultasNFe.h"
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "fiscal/nfe/support/UFusoHorarioBO.h"
#include <QHash>
#include <QSet>
#include <cstring>
#include <openssl/rand.h>

namespace {

const xmlChar* x(const QByteArray& b)
{
  return reinterpret_cast<const xmlChar*>(b.constData());
}

// The separators inserted after the given positions (counted on the input),
// from the last to the first, so that earlier insertions do not move later ones.
QString mascarar(const QString& texto, const QList<QPair<int, QChar>>& apos)
{
  // Positions are offsets into the untouched input, and a separator goes in only when text follows
  // it. A CPF "12345678901" gets "-" at 9, then "." at 6 and 3: "123.456.789-01". Shorter input
  // just receives the separators that fit.
  QString r = texto;
  for (auto it = apos.crbegin(); it != apos.crend(); ++it)
    if (it->first < r.size() && it->first <= texto.size() && it->first > 0) r.insert(it->first, it->second);
  return r;
}

} // namespace

nfe::TMemoSessao* TSessaoNFe::memoConsultas() const
{
  // Created on first use, even though the method is const. The session keeps ownership, so the
  // returned pointer must not be deleted.
  if (!memo) memo = std::make_shared<nfe::TMemoSessao>();
  return memo.get();
}

quint32 TSessaoNFe::sortear() const
{
  // A sorteio function set on the session replaces the random source entirely, and its result is
  // returned without a range check.
  if (sorteio) return sorteio();
  // Cryptographic bytes, drawn again above the largest multiple of the range
  // so that every code is equally likely.
  constexpr quint32 kFaixa = 99999999u;               // 0 .. 99,999,998
  // The quotient is 42, so the limit is 42 × 99,999,999 = 4,199,999,958. Draws from there up,
  // about 2% of them, are repeated; a plain remainder would favour the low codes.
  constexpr quint32 kLimite = (0xFFFFFFFFu / kFaixa) * kFaixa;
  for (;;) {
    unsigned char b[4];
    // On failure the bytes of b can't be used, so the method throws instead of returning a
    // predictable code.
    if (RAND_bytes(b, sizeof b) != 1)
      throw EErro(QStringLiteral("Não foi possível obter um número aleatório para o código numérico da NF-e."));
    // Each byte is widened before the shift, because shifting a promoted int by 24 could run into
    // its sign bit.
    const quint32 v = (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    if (v < kLimite) return v % kFaixa;
  }
}

// ---- DOM writers ----

xmlNodePtr TClassGerarXmlNfe::FCriarElemento(xmlDocPtr documento, const QString& nome)
{
  return FCriarElemento(documento, nome.toUtf8().constData());
}

// The new element takes the namespace of the document's root, so the root must be in place before
// its descendants are created. The node comes back detached: until PAnexarNo links it, freeing the
// document does not free it.
xmlNodePtr TClassGerarXmlNfe::FCriarElemento(xmlDocPtr documento, const char* nome)
{
  xmlNodePtr raiz = documento ? xmlDocGetRootElement(documento) : nullptr;
  return xmlNewDocNode(documento, raiz ? raiz->ns : nullptr, reinterpret_cast<const xmlChar*>(nome), nullptr);
}

void TClassGerarXmlNfe::PAdicionarAtributo(xmlDocPtr, xmlNodePtr no, const QString& nome, const QString& valor)
{
  // libxml2 copies both texts, so the temporaries may die after the call. xmlNewProp does not look
  // for an existing attribute, so call this once per name and node.
  xmlNewProp(no, x(nome.toUtf8()), x(valor.toUtf8()));
}

void TClassGerarXmlNfe::PAnexarNo(xmlNodePtr pai, xmlNodePtr filho)
{
  // From here the tree owns filho, and it is released together with the document.
  xmlAddChild(pai, filho);
}

void TClassGerarXmlNfe::PAdicionarTag(xmlDocPtr documento, xmlNodePtr pai, const QString& nome, const QString& valor,
                                      bool manterZero, bool manterBranco)
{
  PAdicionarTag(documento, pai, nome.toUtf8().constData(), valor, manterZero, manterBranco);
}

// Decides whether a tag is written at all. An empty value or "0.000" drops it whatever the flags
// say, except for the names in sempre; "0.00" depends on manterZero, and a text of blanks depends
// on manterBranco. Other zeros, such as "0" or "0.0000", are written.
void TClassGerarXmlNfe::PAdicionarTag(xmlDocPtr documento, xmlNodePtr pai, const char* nome, const QString& valor,
                                      bool manterZero, bool manterBranco)
{
  // These names pass the first test even when empty, but still need manterBranco to survive the
  // later blank test and come out as an empty element.
  const auto sempre = [nome] {
    for (const char* s : {"cEANTrib", "cEAN", "IE", "CNPJ", "CPF", "idEstrangeiro"})
      if (std::strcmp(nome, s) == 0) return true;
    return false;
  };
  if ((valor.isEmpty() || valor == QLatin1String("0.000")) && !sempre()) return;
  if (valor == QLatin1String("0.00") && !manterZero) return;
  // Blanks and control characters off both ends.
  const QString texto = aparaTexto(valor);
  if (texto.isEmpty() && !manterBranco) return;
  xmlNodePtr no = FCriarElemento(documento, nome);
  // xmlNodeAddContent escapes the text ("&", "<").
  xmlNodeAddContent(no, x(texto.toUtf8()));
  PAnexarNo(pai, no);
}

// Looks at direct children alone and compares the name without its namespace. The first match
// wins; a null parent, a missing child and an empty child all give an empty text.
QString TClassGerarXmlNfe::FTextoFilho(xmlNodePtr pai, const QString& nome)
{
  const QByteArray n = nome.toUtf8();
  for (xmlNodePtr c = pai ? pai->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE || xmlStrcmp(c->name, x(n)) != 0) continue;
    // libxml2 returns an allocated copy, which has to be released with xmlFree once it is
    // converted.
    xmlChar* t = xmlNodeGetContent(c);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
  }
  return {};
}

// ---- value formats ----

QString TClassGerarXmlNfe::FValorXML(int casas, double valor)
{
  if (casas < 0) casas = 0;
  double arredondado = FArredondaDecimais(valor, casas);
  // Negative zero also compares equal to 0. Without this, -0.001 with 2 places would become
  // "-0.00", which the "0.00" test in PAdicionarTag does not recognise.
  if (arredondado == 0) arredondado = 0.0; // a value that rounds to zero carries no sign
  // QString::number ignores the system locale, so the decimal separator is a point, and it pads to
  // the requested places: 5 with 2 gives "5.00".
  return QString::number(arredondado, 'f', casas);
}

double TClassGerarXmlNfe::FTruncarDecimais(int casas, double valor)
{
  return ::FTruncaDecimais(valor, casas);
}

QString TClassGerarXmlNfe::FDataXML(const QDate& data)
{
  // An invalid date gives an empty text, which PAdicionarTag then leaves out for ordinary tags.
  return data.toString(QStringLiteral("yyyy-MM-dd"));
}

int TClassGerarXmlNfe::FCodigoUF(const QString& uf)
{
  static const QHash<QString, int> kCodigos = {
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
    {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
    {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
  // The lookup is case-sensitive. An unknown state gives 0, a code that FGerarChaveAcesso refuses.
  return kCodigos.value(uf, 0);
}

QString TClassGerarXmlNfe::FApenasDigitos(const QString& texto)
{
  QString r;
  // Compares against ASCII digits on purpose of range: digits of other scripts are dropped too, so
  // the result can be used for arithmetic on '0' to '9'.
  for (QChar c : texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

QString TClassGerarXmlNfe::FRemoverZerosEsquerda(const QString& texto)
{
  // Skips everything before the first digit from 1 to 9, letters included: "A0012B" gives "12B",
  // and "000" gives an empty text.
  qsizetype i = 0;
  while (i < texto.size() && !(texto[i] >= u'1' && texto[i] <= u'9')) ++i;
  return texto.mid(i);
}

QString TClassGerarXmlNfe::FTextoSemAcentos(const QString& texto)
{
  // kAcentos and kTrocas are parallel: the character at one index is replaced by the one at the
  // same index. Both must keep the same length, so add to them in pairs.
  static const QString kAcentos = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüçýÿñÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇÝŸÑ€");
  static const QString kTrocas = QStringLiteral("aaaaaaeeeeiiiiooooouuuucyynAAAAAAEEEEIIIIOOOOOUUUUCYYNC");
  static const QSet<QChar> kRetirados = [] {
    QSet<QChar> s = {u'&', u';', u'"', u'\'', QChar(31)};
    for (uchar b : {0xD8, 0xF8, 0xD0, 0xDE, 0xFE, 0xF0, 0xC6, 0xDF, 0xE6, 0xBC, 0xBD, 0xA1, 0xBE, 0xA3, 0xA9,
                    0xA5, 0xAE, 0xA7, 0xAA, 0xA4, 0xB2, 0xA6, 0xB3, 0xAB, 0xB9, 0xAC, 0xAF, 0xB5, 0xBA, 0xB6,
                    0xB4, 0xB7, 0xA8, 0xB0, 0xB1, 0xB8, 0xBB, 0xBF, 0xD7, 0xA2, 0xF7, 0x93, 0x94})
      s.insert(win1252::caractere(b));
    return s;
  }();
  QString r;
  // Trimming comes before the removals, so blanks around a removed character stay: "Pão & Mel"
  // becomes "Pao  Mel" with two spaces.
  const QString t = aparaTexto(texto);
  r.reserve(t.size());
  for (QChar c : t) {
    const qsizetype i = kAcentos.indexOf(c);
    if (i >= 0) c = kTrocas[i];
    // The test sees the character after its replacement, so an accented letter is judged by its
    // plain form.
    if (!kRetirados.contains(c)) r += c;
  }
  return r;
}

bool TClassGerarXmlNfe::FCfopCombustivel(const QString& cfop)
{
  static const QSet<int> kCfops = [] {
    QSet<int> s = {1651, 1652, 1653, 2651, 2652, 2653, 3651, 3652, 3653, 7651, 7654, 7667};
    for (int i = 1658; i <= 1664; ++i) s.insert(i);
    for (int i = 2658; i <= 2664; ++i) s.insert(i);
    for (int i = 5651; i <= 5667; ++i) s.insert(i);
    for (int i = 6651; i <= 6667; ++i) s.insert(i);
    return s;
  }();
  // Requires four plain digits, so toInt cannot fail; "5.656" or a text with blanks is not
  // recognised.
  if (cfop.size() != 4) return false;
  for (QChar c : cfop)
    if (c < u'0' || c > u'9') return false;
  return kCfops.contains(cfop.toInt());
}

QString TClassGerarXmlNfe::FMascaraChaveAcesso(const QString& chave)
{
  QList<QPair<int, QChar>> apos;
  // Separators at 4, 8, up to 40 split the 44 digits into eleven groups of four.
  for (int p = 4; p < 44; p += 4) apos << qMakePair(p, QChar(u' '));
  return mascarar(chave, apos);
}

QString TClassGerarXmlNfe::FMascaraDadosContingencia(const QString& dados)
{
  QList<QPair<int, QChar>> apos;
  // The same grouping for 36 digits, which gives nine groups.
  for (int p = 4; p < 36; p += 4) apos << qMakePair(p, QChar(u' '));
  return mascarar(dados, apos);
}

QString TClassGerarXmlNfe::FMascaraCNPJ(const QString& cnpj)
{
  if (cnpj.isEmpty()) return {};
  // Expects bare digits: "12345678000195" becomes "12.345.678/0001-95". Text that is already
  // punctuated would be split at the wrong places.
  return mascarar(cnpj, {{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}});
}

QString TClassGerarXmlNfe::FMascaraCPF(const QString& cpf)
{
  return mascarar(cpf, {{3, u'.'}, {6, u'.'}, {9, u'-'}});
}

QString TClassGerarXmlNfe::FTelefoneXML(const QString& texto)
{
  // Keeps the last 11 characters, so a longer number loses its leading part and a shorter one
  // passes whole. Punctuation counts as characters.
  return texto.right(11);
}

// ---- access key and root ----

QString TClassGerarXmlNfe::FDigitoVerificador(const QString& digitos)
{
  const QString t = aparaTexto(digitos);
  // Modulo 11 with weights 2 to 9 cycling from the right. For "1234": 4×2 + 3×3 + 2×4 + 1×5 = 30,
  // remainder 8, digit 11 - 8 = 3.
  int soma = 0, peso = 2;
  for (qsizetype i = t.size() - 1; i >= 0; --i) {
    if (t[i] < u'0' || t[i] > u'9')
      throw EConversao(QStringLiteral("'%1' não é um número válido para o dígito verificador.").arg(t));
    soma += (t[i].unicode() - u'0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become "0".
  return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TClassGerarXmlNfe::FGerarChaveAcesso(const TSessaoNFe& sessao, int codigoUF, const QString& cnpj,
                                             const QDate& emissao, const QString& serie, const QString& numero,
                                             const QString& tpEmis)
{
  const QString digitosCnpj = FApenasDigitos(cnpj);
  // The key is cut by fixed positions later, so a state code or CNPJ of another length must stop
  // here rather than shift every field after it.
  if (codigoUF < 10 || codigoUF > 99 || digitosCnpj.size() != 14)
    throw EErro(QStringLiteral("Não foi possível gerar a chave de acesso da NF-e: o código do estado (%1) e o CNPJ (%2) "
                               "do emitente não formam uma chave de 44 dígitos.")
                  .arg(codigoUF)
                  .arg(cnpj));
  if (!emissao.isValid()) throw EErro(QStringLiteral("Não foi possível gerar a chave de acesso da NF-e: data de emissão inválida."));
  QString cnf;
  // Draws until FValidaCodigoNumerico accepts the code for this document number. A sorteio
  // function that keeps returning a rejected value would keep the loop running.
  do {
    cnf = QString::number(sessao.sortear());
  } while (!TFuncoesTexto::FValidaCodigoNumerico(cnf, numero, 8));
  // Offsets: state 0, year and month 2, CNPJ 6, model 20, series 22, number 25, tpEmis 34, random
  // code 35, check digit 43. FAlteraChaveAcesso and FVerificaChaveAcesso depend on this layout,
  // and tpEmis must be one character.
  const QString base = QString::number(codigoUF) + emissao.toString(QStringLiteral("yyMM")) + digitosCnpj +
                       QStringLiteral("55") + FZeroEsquerda(serie, 3) + FZeroEsquerda(numero, 9) + tpEmis +
                       FZeroEsquerda(cnf, 8);
  return base + FDigitoVerificador(base);
}

xmlNodePtr TClassGerarXmlNfe::FCriarInfNFe(const TSessaoNFe& sessao, xmlDocPtr documento, xmlNodePtr nfe,
                                          const QString& chave)
{
  xmlNodePtr inf = FCriarElemento(documento, "infNFe");
  PAdicionarAtributo(documento, inf, QStringLiteral("Id"), QStringLiteral("NFe") + chave);
  PAdicionarAtributo(documento, inf, QStringLiteral("versao"), sessao.versaoLayout);
  // The returned node already belongs to the tree; callers add children to it and do not free it.
  PAnexarNo(nfe, inf);
  return inf;
}

QString TClassGerarXmlNfe::FAlteraChaveAcesso(const QString& chave, const QString& tpEmis)
{
  // Replaces the character at offset 34 and keeps the random code at 35 to 42. The old check digit
  // is left out, since it no longer applies.
  const QString base = chave.mid(0, 34) + tpEmis + chave.mid(35, 8);
  return base + FDigitoVerificador(base);
}

QString TClassGerarXmlNfe::FVerificaChaveAcesso(const QString& chave, const QString& cnpj, const QDate& emissao)
{
  QString r = chave;
  const QString aamm = emissao.toString(QStringLiteral("yyMM"));
  if (r.mid(2, 4) != aamm) {
    // State (2), new year and month (4) and the next 37 characters make 43; the check digit is
    // then computed again.
    r = r.left(2) + aamm + r.mid(6, 37);
    r = r.left(43) + FDigitoVerificador(r.left(43));
  }
  // The branch register may keep the CNPJ with its punctuation: only its digits enter the key.
  const QString digitos = FApenasDigitos(cnpj);
  // Runs on the key as already corrected above. When date and CNPJ both match, the key is returned
  // untouched and its check digit is not recomputed.
  if (r.mid(6, 14) != digitos) {
    r = r.left(6) + digitos + r.mid(20, 23);
    r = r.left(43) + FDigitoVerificador(r.left(43));
  }
  return r;
}

// ---- date-time texts ----

QString TClassGerarXmlNfe::FDataHoraFuso(const TSessaoNFe& sessao, const QString& uf, const QDateTime& momento)
{
  try {
    if (!momento.isValid()) throw EConversao(QStringLiteral("data e hora inválidas"));
    // Each document asks on its own connection, without the shared instance.
    TConexaoBanco* conexao = sessao.conexao ? sessao.conexao : TFusoHorarioBO::getInstancia()->conexao();
    // The clock time is written as it stands, with the state's offset appended as a label; momento
    // is not shifted to another zone.
    return momento.toString(QStringLiteral("yyyy-MM-dd")) + u'T' + momento.toString(QStringLiteral("HH:mm:ss")) +
           TFusoHorarioBO::FFusoHorarioUF(conexao, uf, sessao.agora());
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao converter data :") + momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                u' ' + e.mensagem());
  }
}

QDateTime TClassGerarXmlNfe::FDataHoraTexto(const QString& data, const QString& hora)
{
  const QString d = data.trimmed(), h = hora.trimmed();
  QDate dia;
  // The first format that parses wins. The last one accepts days and months of one digit, as in
  // "5/3/2024".
  for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
    dia = QDate::fromString(d, QString::fromLatin1(f));
    if (dia.isValid()) break;
  }
  // An empty hour means midnight. A non-empty hour that fits no format leaves tempo invalid and
  // ends in the exception below, not in midnight.
  QTime tempo(0, 0);
  if (!h.isEmpty()) {
    tempo = QTime();
    for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm:ss", "H:mm"}) {
      tempo = QTime::fromString(h, QString::fromLatin1(f));
      if (tempo.isValid()) break;
    }
  }
  if (!dia.isValid() || !tempo.isValid())
    throw EConversao(QStringLiteral("'%1' não é uma data e hora válida").arg((d + u' ' + h).trimmed()));
  return QDateTime(dia, tempo);
}
