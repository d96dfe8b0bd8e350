/*
 * Reads CNAB 400 and CNAB 240 return files for many banks with a single routine driven by tables.
 * montaLayouts describes for each bank the columns, the occurrence codes and a few special rules,
 * and PRegistraLeitoresCnab registers for each bank a reader that picks the layout from the file.
 * FLeRetornoCnab then reads the header, checks bank, account and numeric fields, and only after
 * that goes through the details, handing each to the business object for tariff and occurrence.
 * Header, detail, checks and handlers all work on the one title held by that object, so the order
 * in which its fields are filled and emptied matters.
 */
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QDate>
#include <QHash>

namespace {

using F = TFaixaRetorno;
using C = TFormaCabecalho;
using K = TChavesRetorno;

QStringList cods(std::initializer_list<const char*> l)
{
  QStringList r;
  for (const char* c : l) r << QString::fromLatin1(c);
  return r;
}

// The fields every CNAB 400 layout shares, then each bank's own.
TLayoutRetorno base400(const char* banco, const char* nome)
{
  // Account and nosso número get no columns here, so each bank's block has to give its own.
  TLayoutRetorno l;
  l.codBanco = QString::fromLatin1(banco);
  l.nome = QString::fromLatin1(nome);
  l.nomeBanco = {80, 94};
  l.agencia = {27, 30};
  l.dataArquivo = {95, 100};
  l.seuNumero = {117, 126};
  l.usoEmpresa = {38, 62};
  l.dtVencimento = {147, 152};
  l.dtOcorrencia = {111, 116};
  l.dtCredito = {296, 301};
  l.tarifa = {176, 188};
  l.titulo = {153, 165};
  l.juros = {267, 279};
  l.desconto = {241, 253};
  l.pago = {254, 266};
  // The same columns as the title's amount; a bank that moves one has to move the other, as the
  // blocks of 0070 and 0021 do.
  l.liquido = {153, 165};
  l.confirmado = cods({"02"});
  l.rejeitado = cods({"03"});
  return l;
}

// Only the header and segment T columns are set here. Those of segment U are the same for every
// bank and stand fixed in both PLeDetalheRetorno and confereCamposNumericos, which must be changed
// together.
TLayoutRetorno base240(const char* banco, const char* nome)
{
  TLayoutRetorno l;
  l.codBanco = QString::fromLatin1(banco);
  l.nome = QString::fromLatin1(nome);
  l.cnab240 = true;
  l.tipoDetalhe = QLatin1Char('T');
  l.nomeBanco = {103, 132};
  l.agencia = {53, 57};
  l.formaAgencia = C::Inteiro;
  l.conta = {59, 70};
  l.formaConta = C::Inteiro;
  l.dataArquivo = {144, 151};
  l.motivos = {214, 223};
  l.nossoNumero = {38, 47};
  l.seuNumero = {59, 73};
  l.tarifa = {199, 213};
  l.dtVencimento = {74, 81};
  l.titulo = {82, 96};
  l.cpfCnpj = {134, 148};
  l.chavesTarifa = l.chavesConfirmacao = K::Vazias;
  l.confirmado = cods({"02"});
  l.rejeitado = cods({"03"});
  l.liquidado = cods({"06", "17"});
  l.cartorio = cods({"23"});
  l.protestado = cods({"25"});
  return l;
}

QHash<QString, TLayoutRetorno> montaLayouts()
{
  QHash<QString, TLayoutRetorno> h;
  {
    TLayoutRetorno l = base400("0001", "FRetornoBB400");
    l.tamanhoVerificado = 400;
    l.formaNome = C::Aparado;
    l.conta = {41, 46};
    l.motivosFixos = QStringLiteral("00");
    l.nossoNumero = {63, 74};
    l.dtCredito = {176, 181};
    l.tarifa = {182, 188};
    l.juros = {};
    l.iof = {215, 227};
    // Codes differ in meaning from bank to bank: "15" settles a title here, goes to the registry
    // list for 0033 in CNAB 400 and to the write-off list for 0004. A list can't be carried over
    // from one block to another.
    l.liquidado = cods({"05", "06", "07", "08", "15"});
    l.cartorio = cods({"23"});
    l.baixado = cods({"09"});
    h.insert(QStringLiteral("0001"), l);
    // Type 7: the account of the agreement, a longer title number and a
    // tariff in the same columns as type 1.
    l.nome = QStringLiteral("FRetornoBB400Convenio7");
    // The insert above stored a copy, so changing the same variable leaves the type 1 layout as it
    // was, while everything not set again here is shared by both.
    l.tipoDetalhe = QLatin1Char('7');
    l.regra = TRegraRetorno::BBTipo7;
    l.conta = {150, 156};
    l.nossoNumero = {64, 80};
    l.usoEmpresa = {39, 63};
    l.dtCredito = {};
    // The keys come from the lookup that FLeRetornoCnab makes before the tariff, and not from the
    // company-use columns.
    l.chavesTarifa = l.chavesConfirmacao = K::Procuradas;
    h.insert(QStringLiteral("0001/7"), l);
  }
  {
    TLayoutRetorno l = base400("0237", "FRetornoBradesco");
    l.tamanhoVerificado = 400;
    // This rule limits write-offs to the motives "00" and "16".
    l.regra = TRegraRetorno::Bradesco;
    l.marcaContaUnica = true;
    l.agencia = {25, 29};
    l.conta = {40, 46};
    l.motivos = {319, 328};
    l.nossoNumero = {71, 82};
    l.usoAparado = true;
    l.chavesTarifa = l.chavesConfirmacao = K::Vazias;
    l.rejeitado = cods({"03", "24"});
    l.liquidado = cods({"06", "15", "17"});
    l.cartorio = cods({"23"});
    l.baixado = cods({"10"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0033", "FRetornoSantander400");
    l.conta = {111, 117};
    l.motivos = {137, 145};
    l.nossoNumero = {127, 134};
    l.liquidado = cods({"06", "07", "08", "17"});
    l.cartorio = cods({"15"});
    l.protestado = cods({"25"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0341", "FRetornoItau");
    l.tamanhoVerificado = 400;
    // This rule changes four things: how the company-use text is put together, the paid amount
    // (tariff added), the occurrences that carry no tariff, and the handling of occurrence "25".
    l.regra = TRegraRetorno::Itau;
    l.conta = {33, 37};
    l.dataArquivo = {114, 119};
    l.motivos = {378, 385};
    l.nossoNumero = {86, 94};
    l.chavesTarifa = l.chavesConfirmacao = K::Itau;
    l.liquidado = cods({"06", "08"});
    l.cartorio = cods({"23"});
    l.protestado = cods({"32"});
    l.baixado = cods({"10"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0756", "FRetornoSicoob400");
    l.conta = {34, 40};
    l.nossoNumero = {67, 74};
    l.dtCredito = {176, 181};
    l.tarifa = {182, 188};
    l.abatimento = {228, 240};
    l.iof = {215, 227};
    l.liquidado = cods({"05", "06", "15"});
    l.baixado = cods({"09", "10"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0070", "FRetornoBRB");
    l.nomeBanco = {80, 82};
    l.formaAgencia = C::NaoLido;
    l.conta = {40, 45};
    // This bank's dates take eight columns where base400 has six, so all four ranges are given
    // again.
    l.dataArquivo = {380, 387};
    l.nossoNumero = {71, 82};
    l.seuNumero = {93, 105};
    l.usoEmpresa = {93, 105};
    l.dtVencimento = {149, 156};
    l.dtOcorrencia = {111, 118};
    l.dtCredito = {300, 307};
    l.tarifa = {};
    // With no tariff columns, the whole tariff step is skipped for this bank.
    l.semTarifa = true;
    l.titulo = {157, 169};
    l.juros = {206, 218};
    l.desconto = {242, 254};
    l.abatimento = {232, 244};
    l.iof = {219, 231};
    l.pago = {258, 270};
    l.liquido = {157, 169};
    l.cpfCnpj = {4, 17};
    l.chavesTarifa = l.chavesConfirmacao = K::Vazias;
    l.liquidado = cods({"05", "06", "15"});
    l.baixado = cods({"09", "10"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0021", "FRetornoBanestes400");
    l.nomeBanco = {80, 87};
    // The agency is written as empty text, unlike NaoLido, which leaves in the title whatever it
    // held before.
    l.formaAgencia = C::Esvaziado;
    // The account goes to the check without its leading zeros.
    l.conta = {27, 37};
    l.formaConta = C::SemZeros;
    l.nossoNumero = {63, 72};
    l.dtCredito = {};
    // Goes with the empty credit range above: the credit date is then taken from the movement
    // date.
    l.creditoDoMovimento = true;
    l.titulo = {156, 165};
    l.liquido = {156, 165};
    l.abatimento = {228, 240};
    l.iof = {215, 227};
    l.liquidado = cods({"05", "06", "15"});
    l.baixado = cods({"09", "10"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0399", "FRetornoHSBC400");
    l.agencia = {28, 31};
    l.conta = {34, 44};
    l.nossoNumero = {63, 73};
    l.dtCredito = {};
    l.creditoDoMovimento = true;
    l.abatimento = {228, 240};
    l.iof = {215, 227};
    l.liquidado = cods({"06", "17"});
    l.cartorio = cods({"23"});
    l.protestado = cods({"25"});
    l.baixado = cods({"09"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0389", "FRetornoMercantil400");
    l.conta = {111, 117};
    l.motivos = {378, 387};
    l.nossoNumero = {67, 77};
    l.juros = {202, 214};
    l.liquidado = cods({"06", "15", "16", "24"});
    l.baixado = cods({"09", "10"});
    h.insert(l.codBanco, l);
  }
  {
    // The tariff is the "valor da tarifa" column of the bank's layout (176-188).
    TLayoutRetorno l = base400("0004", "FRetornoBNB400");
    // With this rule the motive comes from a row of flags (FMotivoBNB) and rejection from the
    // value of the code.
    l.regra = TRegraRetorno::BNB;
    l.conta = {33, 39};
    l.nossoNumero = {63, 69};
    l.dtCredito = {};
    l.creditoDoMovimento = true;
    l.juros = {202, 214};
    l.rejeitado.clear();  // any numeric code above 50
    l.liquidado = cods({"06", "07", "08"});
    l.baixado = cods({"09", "15"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0422", "FRetornoSafra400");
    l.tamanhoVerificado = 400;
    l.agencia = {27, 31};
    l.conta = {32, 40};
    l.nossoNumero = {63, 71};
    l.seuNumero = {127, 135};
    l.usoEmpresa = {117, 126};
    l.usoAparado = true;
    // The tariff routine runs even for a zero tariff, in that case without a lookup before it.
    l.tarifaSempre = true;
    l.chavesTarifa = l.chavesConfirmacao = K::Vazias;
    l.liquidado = cods({"06", "15", "41"});
    l.cartorio = cods({"23"});
    h.insert(l.codBanco, l);
  }
  {
    TLayoutRetorno l = base400("0748", "FRetornoSicredi400");
    l.formaAgencia = C::NaoLido;
    l.conta = {27, 31};
    l.motivos = {319, 328};
    l.nossoNumero = {48, 56};
    // Without a range the title's UsoEmpresa isn't written at all, so the keys below are Vazias.
    l.usoEmpresa = {};
    l.dtCredito = {329, 336};
    l.juros = {280, 292};
    l.abatimento = {228, 240};
    l.chavesTarifa = l.chavesConfirmacao = K::Vazias;
    l.liquidado = cods({"06", "15", "17"});
    l.baixado = cods({"09", "10"});
    h.insert(l.codBanco, l);
  }

  // CNAB 240.
  {
    TLayoutRetorno l = base240("0001", "FRetornoBB240");
    l.tamanhoVerificado = 240;
    // Under this rule the title's branch isn't set to the logged one, and the company-use text is
    // dropped when its document part is blank or zeros.
    l.regra = TRegraRetorno::BB240;
    l.marcaContaUnica = true;
    l.agencia = {54, 57};
    l.formaAgencia = C::Texto;
    l.conta = {35, 41};
    l.formaConta = C::Texto;
    l.nossoNumero = {38, 57};
    l.usoEmpresa = {106, 130};
    l.chavesTarifa = l.chavesConfirmacao = K::CampoSePreenchido;
    l.liquidado = cods({"06", "15", "17"});
    l.baixado = cods({"09"});
    h.insert(QStringLiteral("0001/240"), l);
  }
  {
    TLayoutRetorno l = base240("0033", "FRetornoSantander240");
    l.agencia = {33, 37};
    l.formaAgencia = C::Texto;
    l.conta = {55, 61};
    l.formaConta = C::Texto;
    l.motivos = {209, 218};
    l.nossoNumero = {41, 53};
    l.seuNumero = {55, 69};
    l.usoEmpresa = {101, 125};
    l.tarifa = {194, 208};
    l.dtVencimento = {70, 77};
    l.titulo = {78, 92};
    l.cpfCnpj = {129, 143};
    h.insert(QStringLiteral("0033/240"), l);
  }
  {
    TLayoutRetorno l = base240("0756", "FRetornoSicoob240");
    // The mark of a processed file is looked for by FLeRetornoCnab itself, since this layout sets
    // no tamanhoVerificado and so doesn't go through abreArquivo.
    l.verificaProcessado = true;
    l.regra = TRegraRetorno::Sicoob240;
    l.motivos = {200, 203};
    l.nossoNumero = {40, 47};
    l.usoEmpresa = {106, 130};
    l.chavesTarifa = l.chavesConfirmacao = K::CampoSePreenchido;
    h.insert(QStringLiteral("0756/240"), l);
  }
  {
    TLayoutRetorno l = base240("0021", "FRetornoBanestes240");
    l.verificaProcessado = true;
    h.insert(QStringLiteral("0021/240"), l);
  }
  {
    TLayoutRetorno l = base240("0399", "FRetornoHSBC240");
    l.verificaProcessado = true;
    l.baixado = cods({"09"});
    h.insert(QStringLiteral("0399/240"), l);
  }
  {
    TLayoutRetorno l = base240("0389", "FRetornoMercantil240");
    l.agencia = {33, 36};
    l.formaAgencia = C::Texto;
    l.formaConta = C::Texto;
    l.nossoNumero = {38, 48};
    l.seuNumero = {60, 69};
    l.usoEmpresa = {106, 130};
    l.dtVencimento = {70, 77};
    l.titulo = {78, 92};
    l.liquidado = cods({"06", "15", "16", "24"});
    // Removes the codes base240 put in, so "23" and "25" reach no handler for this bank.
    l.cartorio.clear();
    l.protestado.clear();
    l.baixado = cods({"09", "10"});
    h.insert(QStringLiteral("0389/240"), l);
  }
  {
    TLayoutRetorno l = base240("0422", "FRetornoSafra240");
    l.tamanhoVerificado = 240;
    // The account is chosen between two widths under this rule (see PLeCabecalhoRetorno).
    l.regra = TRegraRetorno::Safra240;
    l.formaAgencia = C::Texto;
    l.nossoNumero = {38, 57};
    l.seuNumero = {59, 67};
    l.usoEmpresa = {106, 130};
    l.tarifaSempre = true;
    l.liquidado = cods({"06", "15", "41"});
    l.protestado.clear();
    h.insert(QStringLiteral("0422/240"), l);
  }
  {
    TLayoutRetorno l = base240("0748", "FRetornoSicredi240");
    l.verificaProcessado = true;
    l.nossoNumero = {38, 46};
    h.insert(QStringLiteral("0748/240"), l);
  }
  return h;
}

// Built on the first call and not changed afterwards, which keeps the pointers given out by
// FLayoutRetorno valid for the rest of the program.
const QHash<QString, TLayoutRetorno>& layouts()
{
  static const QHash<QString, TLayoutRetorno> h = montaLayouts();
  return h;
}

// A range that isn't read gives empty text, so a layout can leave a field out without a test at
// each use.
QString campo(const QString& linha, const F& f)
{
  return f.lida() ? TArquivoRetorno::Campo(linha, f.inicio, f.fim) : QString();
}

double valor(const QString& linha, const F& f) { return f.lida() ? FValorRetorno(campo(linha, f)) : 0; }

QString data(const QString& linha, const F& f) { return f.lida() ? TArquivoRetorno::Data(linha, f.inicio, f.fim) : QString(); }

QString nomeCampo(const F& f, const char* nome)
{
  return QStringLiteral("%1 (colunas %2 a %3)").arg(QString::fromUtf8(nome)).arg(f.inicio).arg(f.fim);
}

// A header field as the layout takes it; `atual` when it is not read.
QString cabecalho(const QString& linha, const F& f, C forma, const QString& atual, const char* nome)
{
  switch (forma) {
  case C::NaoLido: return atual;
  case C::Esvaziado: return {};
  case C::Texto: return campo(linha, f);
  case C::Aparado: return campo(linha, f).trimmed();
  case C::SemZeros: {
    // "0012340" gives "12340"; the loop stops at one character, so "000" gives "0" and not empty
    // text.
    QString t = campo(linha, f).trimmed();
    while (t.size() > 1 && t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
    return t;
  }
  case C::Inteiro: {
    bool ok = false;
    // "00123" becomes "123". Blank columns are no number either and refuse the file.
    const qlonglong n = campo(linha, f).trimmed().toLongLong(&ok);
    if (!ok)
      throw ERetornoBancario(QString::fromUtf8("Arquivo de retorno recusado: o campo %1 do registro header "
                                               "não é um número (\"%2\").")
                               .arg(nomeCampo(f, nome), campo(linha, f)));
    return QString::number(n);
  }
  }
  return {};
}

// A date of the file as the run reads it back; empty when it is no date.
QString dataCompleta(const QString& texto)
{
  const QDate d = FDataRetorno(texto);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// True for empty text as well, so callers test the length first.
bool apenasCaractere(const QString& t, QChar c) { return t.count(c) == t.size(); }

// The keys a title's lookup left: customer, type, document.
struct TChavesProcuradas {
  // Filled only for the type 7 layout; for the others it stays empty.
  QString cliente, tipo, documento;
};

// Sets the title's keys before a lookup or a handler, from the source the layout names. Keys that
// the source doesn't give are set empty, so none remain from an earlier step.
void chaves(TProcessaRetornoBO& bo, K tipo, const QString& detalhe, const TChavesProcuradas& procuradas = {})
{
  TTituloRetorno& t = bo.Titulo();
  QString cliente, tipoDocto, documento;
  switch (tipo) {
  case K::Procuradas:
    cliente = procuradas.cliente;
    tipoDocto = procuradas.tipo;
    documento = procuradas.documento;
    break;
  case K::Vazias: break;
  // Cuts the text even when it is blank, which would give a customer of spaces; CampoSePreenchido
  // leaves all three keys empty in that case.
  case K::CampoEmpresa: PChavesCampoEmpresa(t.UsoEmpresa, cliente, tipoDocto, documento); break;
  case K::CampoSePreenchido:
    if (!t.UsoEmpresa.trimmed().isEmpty()) PChavesCampoEmpresa(t.UsoEmpresa, cliente, tipoDocto, documento);
    break;
  case K::Itau:
    // Column 48 belongs to neither the customer nor the document and is skipped.
    tipoDocto = TArquivoRetorno::Campo(detalhe, 38, 39).trimmed();
    cliente = TArquivoRetorno::Campo(detalhe, 40, 47).trimmed();
    documento = TArquivoRetorno::Campo(detalhe, 49, 62).trimmed();
    break;
  }
  // The order of the arguments is document, type, customer, the reverse of TChavesProcuradas. All
  // are plain text, so a swap would compile without complaint.
  bo.PAtribuiChavesTitulo(documento, tipoDocto, cliente);
}

// In CNAB 240 the segment letter in column 14 decides; in CNAB 400 the first character. An empty
// record is no detail in either.
bool ehDetalhe(const TLayoutRetorno& l, const QString& registro)
{
  return l.cnab240 ? TArquivoRetorno::Campo(registro, 14, 14) == QLatin1String("T")
                   : (!registro.isEmpty() && registro.at(0) == l.tipoDetalhe);
}

// The amount and date fields of the whole file, before its first title is
// read: one that is not digits refuses the file (PConfereCampoRetorno).
void confereCamposNumericos(const TLayoutRetorno& l, const TArquivoRetorno& arq)
{
  using N = TCampoNumericoRetorno;
  // A range the layout doesn't read starts at 0 and isn't checked, so one list serves every
  // layout.
  const auto n = [](const F& f, const char* nome, bool data = false) { return N{f.inicio, f.fim, nome, data}; };
  PConfereCampoRetorno(arq.Linha(0), 0, n(l.dataArquivo, "data do arquivo", true));
  const N detalhe[] = {n(l.dtVencimento, "vencimento", true), n(l.tarifa, "valor da tarifa"),
                       n(l.titulo, "valor do título")};
  const N detalhe400[] = {n(l.dtOcorrencia, "data da ocorrência", true),
                          n(l.dtCredito, "data do crédito", true),
                          n(l.juros, "juros"),
                          n(l.desconto, "desconto"),
                          n(l.abatimento, "abatimento"),
                          n(l.iof, "IOF"),
                          n(l.pago, "valor pago"),
                          n(l.liquido, "valor líquido")};
  static const N segmentoU[] = {{18, 32, "juros"},          {33, 47, "desconto"},
                                {48, 62, "abatimento"},     {63, 77, "IOF"},
                                {78, 92, "valor pago"},     {93, 107, "valor líquido"},
                                {138, 145, "data da ocorrência", true}, {146, 153, "data do crédito", true}};
  for (int i = 0; i < arq.Quantidade(); ++i) {
    const QString registro = arq.Linha(i);
    if (!ehDetalhe(l, registro)) continue;
    for (const N& c : detalhe) PConfereCampoRetorno(registro, i, c);
    if (l.cnab240) {
      // The record right after a segment T is taken as its segment U, and the index moves past it.
      // The main loop pairs them the same way, so both see the same lines as details.
      const QString u = arq.Linha(++i);
      for (const N& c : segmentoU) PConfereCampoRetorno(u, i, c);
    } else {
      for (const N& c : detalhe400) PConfereCampoRetorno(registro, i, c);
    }
  }
}

bool naoEDoBanco(TContextoRetorno& c, const TTituloRetorno& t)
{
  // The chosen code is padded to four digits before the comparison: "237" becomes "0237".
  if (t.CodBancoArquivo == c.codBanco.trimmed().rightJustified(4, QLatin1Char('0'))) return false;
  if (c.aviso) c.aviso(kMsgArquivoOutroBanco);
  return true;
}

} // namespace

// Null when no layout has this key; otherwise a pointer into the shared table, which the caller
// must not delete.
const TLayoutRetorno* FLayoutRetorno(const QString& chave)
{
  auto it = layouts().constFind(chave);
  return it == layouts().constEnd() ? nullptr : &it.value();
}

QStringList FChavesLayoutsRetorno()
{
  QStringList l = layouts().keys();
  // QHash keeps no order of its own; sorting makes the list the same on each run.
  l.sort();
  return l;
}

void PChavesCampoEmpresa(const QString& usoEmpresa, QString& cliente, QString& tipo, QString& documento)
{
  // Eight characters of customer, two of type and fifteen of document make up the 25 of the field.
  // Only the document is trimmed; the customer keeps its spaces and leading zeros.
  cliente = usoEmpresa.mid(0, 8);
  tipo = usoEmpresa.mid(8, 2);
  documento = usoEmpresa.mid(10, 15).trimmed();
}

// Each of the 77 columns from 280 to 356 is a flag, and the position of the first "1" is the
// motive: column 280 gives "01", column 291 gives "12". With no flag set the motive is empty.
QString FMotivoBNB(const QString& detalhe)
{
  for (int col = 280; col <= 356; ++col)
    if (TArquivoRetorno::Campo(detalhe, col, col) == QLatin1String("1"))
      return QString::number(col - 279).rightJustified(2, QLatin1Char('0'));
  return {};
}

void PLeCabecalhoRetorno(const TLayoutRetorno& l, const QString& linha, TTituloRetorno& t)
{
  // Every field is read before any is written: a refused header changes nothing.
  const QString banco = l.cnab240 ? TArquivoRetorno::CodigoBanco(linha, 1, 3) : TArquivoRetorno::CodigoBanco(linha, 77, 79);
  const QString nome = cabecalho(linha, l.nomeBanco, l.formaNome, t.NomeBancoArquivo, "nome do banco");
  const QString agencia = cabecalho(linha, l.agencia, l.formaAgencia, t.AgenciaArquivo, "agência");
  QString conta;
  if (l.regra == TRegraRetorno::Safra240) {
    bool ok = false;
    // The six columns 59 to 64 are taken as they stand when they hold a number other than zero.
    // Otherwise 59 to 70 are read as one number and brought to six digits: "000000001234" gives
    // "001234", and text that is no number gives "000000".
    const qlonglong curta = campo(linha, {59, 64}).trimmed().toLongLong(&ok);
    if (ok && curta != 0) {
      conta = campo(linha, {59, 64});
    } else {
      const qlonglong longa = campo(linha, {59, 70}).trimmed().toLongLong(&ok);
      conta = QString::number(ok ? longa : 0).rightJustified(6, QLatin1Char('0')).right(6);
    }
  } else {
    conta = cabecalho(linha, l.conta, l.formaConta, t.ContaConvenio, "conta/convênio");
  }
  t.CodBancoArquivo = banco;
  t.NomeBancoArquivo = nome;
  t.AgenciaArquivo = agencia;
  t.ContaConvenio = conta;
  t.DataArquivo = data(linha, l.dataArquivo);
}

void PLeDetalheRetorno(const TLayoutRetorno& l, const QString& d, const QString& u, TTituloRetorno& t,
                       QString* textoCredito)
{
  t.CodOcorrencia = l.cnab240 ? TArquivoRetorno::Campo(d, 16, 17) : TArquivoRetorno::Campo(d, 109, 110);
  if (l.regra == TRegraRetorno::BNB)
    t.Motivos = FMotivoBNB(d);
  else
    t.Motivos = l.motivos.lida() ? campo(d, l.motivos) : l.motivosFixos;
  t.NossoNumero = campo(d, l.nossoNumero);
  t.SeuNumero = campo(d, l.seuNumero);
  if (l.regra == TRegraRetorno::Itau) {
    // Here the type comes before the customer, so this text isn't in the order PChavesCampoEmpresa
    // cuts. The Itau keys are read from the record instead.
    t.UsoEmpresa = TArquivoRetorno::Campo(d, 38, 39) + TArquivoRetorno::Campo(d, 40, 47) +
                   TArquivoRetorno::Campo(d, 49, 62).trimmed();
  } else if (l.usoEmpresa.lida()) {
    const QString uso = campo(d, l.usoEmpresa);
    if (l.regra == TRegraRetorno::BB240) {
      // Columns 116 to 130 are the document part of the field at 106 to 130. Without a document
      // the whole field is dropped, even if customer and type are filled; the length test keeps a
      // short record from counting as blank.
      const QString parte = TArquivoRetorno::Campo(d, 116, 130);
      t.UsoEmpresa = (parte.size() == 15 && (apenasCaractere(parte, QLatin1Char('0')) ||
                                             apenasCaractere(parte, QLatin1Char(' '))))
                       ? QString()
                       : uso;
    } else if (l.regra == TRegraRetorno::Sicoob240) {
      // Here all 25 characters must be zeros, or all spaces, for the field to be dropped.
      t.UsoEmpresa = (uso.size() == 25 && (apenasCaractere(uso, QLatin1Char('0')) ||
                                           apenasCaractere(uso, QLatin1Char(' '))))
                       ? QString()
                       : uso;
    } else {
      t.UsoEmpresa = l.usoAparado ? uso.trimmed() : uso;
    }
  }
  t.CpfCnpjPagador = campo(d, l.cpfCnpj);
  t.DtVencimento = data(d, l.dtVencimento);
  t.VlrTarifa = valor(d, l.tarifa);
  t.VlrTitulo = valor(d, l.titulo);
  QString credito;
  if (l.cnab240) {
    // From here the values come from segment U, while the tariff and the title's amount above came
    // from segment T.
    t.DtOcorrencia = data(u, {138, 145});
    t.VlrJuros = valor(u, {18, 32});
    t.VlrDesconto = valor(u, {33, 47});
    t.VlrAbatimento = valor(u, {48, 62});
    t.VlrIOF = valor(u, {63, 77});
    t.VlrPago = valor(u, {78, 92});
    t.VlrLiquido = valor(u, {93, 107});
    credito = data(u, {146, 153});
  } else {
    t.DtOcorrencia = data(d, l.dtOcorrencia);
    t.VlrJuros = valor(d, l.juros);
    t.VlrDesconto = valor(d, l.desconto);
    t.VlrAbatimento = valor(d, l.abatimento);
    t.VlrIOF = valor(d, l.iof);
    t.VlrPago = valor(d, l.pago);
    // Needs the tariff read above: 97.50 paid with a tariff of 2.50 becomes 100.00.
    if (l.regra == TRegraRetorno::Itau) t.VlrPago += t.VlrTarifa;
    t.VlrLiquido = valor(d, l.liquido);
    credito = data(d, l.dtCredito);
  }
  // The credit date goes back as text and not into the title, because the caller decides whether
  // it is used. The pointer may be null.
  if (textoCredito) *textoCredito = credito;
}

// False means a check stopped the run before any detail was read; a field or code that can't be
// read raises ERetornoBancario instead. A file without details still ends in true.
bool FLeRetornoCnab(TContextoRetorno& c, const TLayoutRetorno& l, const TVerificacoesRetorno& v)
{
  TProcessaRetornoBO& bo = c.bo;
  TTituloRetorno& t = bo.Titulo();
  const TArquivoRetorno& arq = c.arquivo;

  // Compares the 21 characters of the mark without the spaces that follow it.
  if (l.verificaProcessado && arq.Linha(0).left(21) == QLatin1String("ARQUIVO JA PROCESSADO")) {
    if (c.aviso) c.aviso(QString::fromUtf8("O arquivo indicado já foi processado anteriormente. Verificar."));
    return false;
  }
  if (l.tamanhoVerificado > 0 && v.abreArquivo && !v.abreArquivo(c, l.tamanhoVerificado)) return false;

  // 1-3. The header, the file's bank and account.
  PLeCabecalhoRetorno(l, arq.Linha(0), t);
  if (naoEDoBanco(c, t)) return false;
  // Must come after the header is read, as it works on the title's bank, agency and account, and
  // before PMarcaContaUnica, which uses the AgenciaConta it fills.
  if (v.validaConta && !v.validaConta(c)) return false;
  // Amounts and dates: the whole file is refused before any title is posted.
  confereCamposNumericos(l, arq);
  // The account served to every branch: the agency of the account this
  // file's check has just found.
  if (l.marcaContaUnica) {
    // Only companies whose registered name starts with one of two prefixes have this done; the
    // name is put in capitals first, so its case doesn't matter.
    const QString razao = RazaoEmpresa.toUpper();
    if (razao.startsWith(QLatin1String("QWT")) || razao.startsWith(QLatin1String("FEIRAO DO BRILHANTE")))
      bo.PMarcaContaUnica(t.CodBancoArquivo, t.AgenciaConta, t.ContaConvenio);
  }

  const TDm1& dm = bo.Dm1();
  const QString dataMov = DataMovAtual;
  int atual = 0;
  // The step only bounds the loop and feeds the progress; the record read is `atual`. Each T and U
  // pair moves it two lines, so in a CNAB 240 file it gets past the last line before the steps
  // end, and Linha has to accept such an index.
  for (int passo = 0; passo < arq.Quantidade(); ++passo) {
    if (c.progresso) c.progresso(passo);
    const QString registro = arq.Linha(atual);
    if (!ehDetalhe(l, registro)) {
      ++atual;
      continue;
    }
    // 6. The title's fields.
    t.PLimpaTitulo();
    // The branch is set before the tariff's lookup, and these layouts keep it through to the
    // handler.
    if (l.cnab240 && l.regra != TRegraRetorno::BB240) t.EmpresaDoc = c.codEmpresa;
    QString segmentoU;
    // Moves onto the segment U; step 7 then moves past it.
    if (l.cnab240) segmentoU = arq.Linha(++atual);
    QString credito;
    PLeDetalheRetorno(l, registro, segmentoU, t, &credito);
    TChavesProcuradas procuradas;
    if (l.regra == TRegraRetorno::BBTipo7) {
      // With the keys emptied, the lookup has only the rest of the title to go by. The keys it
      // finds are put aside, because step 11 empties the title's before a confirmation or
      // rejection needs them.
      bo.PAtribuiChavesTitulo({}, {}, {});
      if (bo.FLocalizaTitulo()) procuradas = {t.ClienteDoc, t.TipoDoctoDoc, t.CodDoctoDoc};
    }
    // 7. The record after the detail becomes the current one.
    ++atual;
    // 8-9. Movement and credit dates.
    t.DtMovimento = dataCompleta(dm.UsarDtMov ? dataMov : t.DtOcorrencia);
    // An occurrence date that is missing or invalid falls back on the run's movement date.
    if (t.DtMovimento.isEmpty()) t.DtMovimento = dataMov;
    if (dm.UsarDtCredLiq == 1) {
      // Depends on DtMovimento being settled above. A file without a usable credit date also gets
      // the run's movement date.
      t.DtCredito = dataCompleta(l.creditoDoMovimento ? t.DtMovimento : credito);
      if (t.DtCredito.isEmpty()) t.DtCredito = dataMov;
    }
    if (l.regra == TRegraRetorno::BB240) t.EmpresaDoc.clear();
    // 10. The tariff.
    const QString oc = t.CodOcorrencia;
    if (l.cnab240) {
      // Set even when there is no tariff: step 11 leaves the CNAB 240 keys alone and
      // chavesConfirmacao doesn't set them, so the handlers work with these.
      chaves(bo, l.chavesTarifa, registro);
      if (t.VlrTarifa > 0) bo.FLocalizaTitulo();
      if (t.VlrTarifa > 0 || l.tarifaSempre) bo.PTarifaTitulo();
    } else if (!l.semTarifa) {
      // Occurrences "52" and "54" of this bank post no tariff even when the column holds an
      // amount.
      const bool itauSemTarifa =
        l.regra == TRegraRetorno::Itau && (oc == QLatin1String("52") || oc == QLatin1String("54"));
      if (t.VlrTarifa > 0 && !itauSemTarifa) {
        chaves(bo, l.chavesTarifa, registro, procuradas);
        bo.FLocalizaTitulo();
        bo.PTarifaTitulo();
      } else if (l.tarifaSempre) {
        bo.PTarifaTitulo();
      }
    }
    // 11. The keys emptied (the 240 readers keep theirs).
    if (!l.cnab240) {
      // What the tariff's lookup left must not reach the handler. Confirmed and rejected titles
      // get their keys again through chavesConfirmacao; the other handlers start with empty ones.
      bo.PAtribuiChavesTitulo({}, {}, {});
      t.EmpresaDoc.clear();
    }
    t.PagoEmCartorio = false;
    // 12. The occurrence's handler.
    const auto chavesConfirmacao = [&] {
      if (!l.cnab240) chaves(bo, l.chavesConfirmacao, registro, procuradas);
    };
    const auto rejeitado = [&] {
      if (l.regra != TRegraRetorno::BNB) return l.rejeitado.contains(oc);
      // Any code above 50; a code that is not a number ends the run.
      bool ok = false;
      const int n = oc.trimmed().toInt(&ok);
      if (!ok)
        throw ERetornoBancario(QString::fromUtf8("Arquivo de retorno recusado: o código de ocorrência \"%1\" "
                                                 "não é um número.")
                                 .arg(oc));
      return n > 50;
    };
    // The lists are tried in this order and only the first match acts, so a code placed in two
    // lists would obey the earlier one. A code in none of them passes without a handler, though
    // its tariff has already been dealt with.
    if (l.confirmado.contains(oc)) {
      chavesConfirmacao();
      ++bo.QtdConfirmados;
      // Only the Itau rule hands over columns 83 to 85; the other layouts pass empty text.
      bo.PTituloConfirmado(l.regra == TRegraRetorno::Itau ? TArquivoRetorno::Campo(registro, 83, 85) : QString());
    } else if (rejeitado()) {
      chavesConfirmacao();
      bo.PTituloRejeitado();
    } else if (l.liquidado.contains(oc)) {
      bo.PLiquidaTitulo();
    } else if (l.cartorio.contains(oc)) {
      bo.PTituloCartorio();
    } else if (l.protestado.contains(oc)) {
      bo.PTituloProtestado();
    } else if (l.baixado.contains(oc)) {
      // Only the first motive counts: "1600000000" gives "16" and writes the title off, while
      // "1400000000" under the Bradesco rule leaves it as it is.
      const QString m = t.Motivos.left(2);
      if (l.regra != TRegraRetorno::Bradesco || m == QLatin1String("00") || m == QLatin1String("16"))
        bo.PTituloBaixado();
    } else if (l.regra == TRegraRetorno::Itau && oc == QLatin1String("25") &&
               t.Motivos.startsWith(QLatin1String("1818"))) {
      // The keys were emptied in step 11 and have to be read from the record again for this
      // handler.
      chaves(bo, TChavesRetorno::Itau, registro);
      bo.PTituloEmailNaoBaixado();
    }
  }
  // Runs once, after the last record; a run ended by an exception doesn't get here.
  bo.PGravaMoviBanPendente();
  return true;
}

void PRegistraLeitoresCnab(const TVerificacoesRetorno& verificacoes)
{
  // The file frame's checks unless others are given.
  TVerificacoesRetorno v = verificacoes;
  if (!v.abreArquivo) v.abreArquivo = FAbreArquivoRetorno;
  if (!v.validaConta) v.validaConta = FValidaContaConvenio;
  if (!v.tamanhoRegistro) v.tamanhoRegistro = FTamanhoRegistroRetorno;
  QStringList bancos;
  for (const QString& chave : FChavesLayoutsRetorno()) {
    // The keys "0001", "0001/240" and "0001/7" all give "0001", so each bank is registered once
    // and the layout is chosen when a file is read.
    const QString b = chave.left(4);
    if (!bancos.contains(b)) bancos << b;
  }
  for (const QString& banco : bancos) {
    // The bank and the checks are captured by copy, since the reader is called after this function
    // and its variables are gone.
    PRegistraLeitorRetorno(banco, [banco, v](TContextoRetorno& c) {
      // The record length of the first line picks the layout: 400 or 240,
      // any other refused. Banks with one layout go straight to it.
      QString chave = banco;
      // These three banks skip the length test, so a CNAB 240 layout added for one of them is not
      // reached until its code is taken off this list.
      const bool soCnab400 = banco == QLatin1String("0237") || banco == QLatin1String("0341") ||
                             banco == QLatin1String("0070");
      if (!soCnab400) {
        const int tamanho = v.tamanhoRegistro(c);
        // The length check has already shown its message, so the reader just stops.
        if (tamanho == 0) return false;
        if (tamanho == 240) chave = banco + QStringLiteral("/240");
      }
      // The BB's 400 files whose details are of type 7 are read with that layout.
      if (chave == QLatin1String("0001") && FDetalheTipo7(c.arquivo)) chave = QStringLiteral("0001/7");
      const TLayoutRetorno* l = FLayoutRetorno(chave);
      // A bank without a CNAB 240 layout refuses such a file.
      if (!l) return false;
      return FLeRetornoCnab(c, *l, v);
    });
  }
}
