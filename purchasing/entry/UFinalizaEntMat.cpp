/*
 * Compares the totals typed in an entry's header with what its saved items add up to, decides
 * whether a difference may pass, and splits the accounting value over the ICMS and IPI books. The
 * FLe functions read the rows, while the calculations work only on the structs passed to them.
 * FCalculaDiferencas fills the differences that FValidaTotais then judges by the parameter and the
 * release password. PCarregaLivrosFiscais fills the books item by item through the change rules of
 * TLivrosFiscais, and FAvisosLivros checks the result. Both calculations spread header amounts
 * over the items by their share of the net goods value.
 */
#include "purchasing/entry/UFinalizaEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UCalculosItemEntMat.h"

namespace entmat {

namespace {

// A column the query lacks, an empty result and a null all give empty text. The trim lets callers
// compare one-letter flags even when the column is padded with blanks.
QString fz_texto(const TConsulta& q, const char* nome)
{
  const TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString().trimmed() : QString();
}

// Gives 0 in the same three cases as fz_texto, so a caller cannot tell a null from a stored zero.
double fz_valor(const TConsulta& q, const char* nome)
{
  const TCampo* c = q.FindField(QString::fromLatin1(nome));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

// The SQL must name all three parameters. Only the last nine characters of the note number are
// used, so "000000123456" is searched as "000123456".
void fz_chave(TConsulta& q, const TChaveFinalizacao& chave)
{
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(chave.filial);
  q.ParamByName(QStringLiteral("PCodFornec")).setAsString(chave.codFornec);
  q.ParamByName(QStringLiteral("PNumNF")).setAsString(chave.numeroNf.right(9));
}

bool fz_sim(const QString& s) { return s.trimmed() == QLatin1String("S"); }

// The entry's item rows (NFENTRIMAT as I, with what `selecao` joins), by
// material, each with the values every reader needs and what `completa` adds.
template <typename TItem, typename TCompleta>
QList<TItem> fz_itens(TConexaoBanco* conexao, const TChaveFinalizacao& chave, const char* selecao, TCompleta completa)
{
  // `selecao` must end with its From and joins and give NfEntrIMat the alias I, because the
  // condition added here starts at Where. `completa` runs with the query standing on the current
  // row and must not move it.
  QList<TItem> r;
  TConsulta q(conexao);
  q.setSQL(QString::fromLatin1(selecao) +
           QStringLiteral(" Where I.CodEmpresa = :PCodEmpresa And I.CodFornec = :PCodFornec And I.NumeroNf = :PNumNF "
                          "Order By I.CodMat"));
  fz_chave(q, chave);
  for (q.Open(); !q.Eof(); q.Next()) {
    TItem i;
    i.Quantidade = fz_valor(q, "QUANTIDADE");
    i.PrecoNf = fz_valor(q, "PRECONF");
    i.DescVlr = fz_valor(q, "DESCVLR");
    i.AliqIpi = fz_valor(q, "ALIQIPI");
    i.BaseIcm = fz_valor(q, "BASEICM");
    completa(q, i);
    r << i;
  }
  return r;
}

} // namespace

// ---------------------------------------------------------------- differences

double FValorMercadorias(const TNotaDiferencas& n)
{
  // An unread row gives 0, which callers take as "no share can be worked out" and not as a
  // divisor.
  if (!n.lida) return 0;
  // The amounts that are not goods come off the note total first. With a total of 1000, IPI of 50
  // and freight of 30, 920 is left. A discount of 20 then gives 940 when it abates the ICMS, and
  // 900 otherwise.
  double v = n.TotalNf - n.IcmSubstit - n.FreteNf - n.EncNaoTribut - n.TotalIPI - n.Encargos;
  if (n.DescontoAbateIcms.trimmed() == QLatin1String("S") && n.DescVlrNf > 0)
    v += n.DescVlrNf;
  else
    v -= n.DescVlrNf;
  return v;
}

TDiferencasEntMat FCalculaDiferencas(const TCabecalhoDiferencas& cab, const TNotaDiferencas& nota,
                                     const QList<TItemDiferencas>& itens)
{
  TDiferencasEntMat r;
  const double mercadorias = FValorMercadorias(nota);
  r.TotalItens = cab.TotalNf;
  r.TotalIcmItens = cab.TotalIcm;
  r.TotalIpiItens = cab.TotalIPI;
  r.TotalSubstItens = cab.IcmSubstit;
  // Header amounts that belong to no single item enter the calculated total once, before the loop.
  // The discount comes off here unless the header says it does not lower the note total.
  r.TotalItensCalculado = cab.EncNaoTribut + cab.FreteNf + cab.Encargos;
  if (!cab.NaoDiminuirDescTotalNF) r.TotalItensCalculado -= cab.DescVlrNf;
  r.TotalIcmCalculado = cab.Encargos * cab.AliqIcmsEncargos / 100.0;

  // The apportioning totals come from the header as typed, except the IPI switch, which comes from
  // the operation. The goods value used for the shares comes from the saved row instead.
  TTotaisRateio t;
  t.TotalNf = cab.TotalNf;
  t.DescVlrNf = cab.DescVlrNf;
  t.TotalIPI = cab.TotalIPI;
  t.EncNaoTribut = cab.EncNaoTribut;
  t.FreteNf = cab.FreteNf;
  t.Encargos = cab.Encargos;
  t.IcmSubstit = cab.IcmSubstit;
  t.CifFob = cab.CifFob;
  t.NaoDiminuirDescTotalNF = cab.NaoDiminuirDescTotalNF;
  t.DescontoReduzBaseIpi = nota.DescontoReduzBaseIpi;

  for (const TItemDiferencas& i : itens) {
    const double valor = i.Quantidade * (i.PrecoNf - i.DescVlr);
    // The item's share of the goods: 2 units at 60 less 10 each make 100, and over goods of 400
    // the share is 0.25. With goods of 0 the share is 0, so the item takes no part of the header's
    // charges, freight or discount.
    const double p = mercadorias != 0 ? valor / mercadorias : 0.0;
    r.PercRateio = p;
    // IPI on the item's part of the charges, and of the freight when the operation says so. With a
    // share of 0.25, charges of 100 and a rate of 10, it is 2.50.
    double ic = p * cab.Encargos * i.AliqIpi / 100.0;
    if (nota.IpiIncideFrete) ic += p * cab.FreteNf * i.AliqIpi / 100.0;

    // The item's part of the charges less its part of the header discount. With a share of 0.25,
    // charges of 100 and a discount of 40, x is 15, and it turns negative when the discount is the
    // larger.
    const double x = p * cab.Encargos - p * cab.DescVlrNf;
    // BaseIcm is a percentage of the value, not an amount: with a base of 50, a rate of 18 and x
    // of 100 the ICMS is 9.
    const double icmsItem = i.BaseIcm / 100.0 * i.AliqIcm / 100.0 * x;
    double dc = 0;
    if (cab.Encargos > 0) dc = cab.AliqIcmsEncargos > 0 ? cab.AliqIcmsEncargos / 100.0 * x : icmsItem;
    if (cab.AliqIcmsEncargos > 0) dc += icmsItem;
    if (cab.BaseIcmFreteNf > 0 && nota.FreteIncideIcms) dc += nota.AliqIcmFreteNf / 100.0 * p * cab.BaseIcmFreteNf;

    double descPerc = 0, desconto = i.DescVlr;
    if ((nota.DescontoAbateIcms.trimmed() == QLatin1String("S") && nota.DescVlrNf > 0) || nota.DescPerc > 0) {
      descPerc = nota.DescPerc;
      // The header discount is turned into an amount per unit, since DescVlr is per unit too. A
      // share of 0.2 of a discount of 50 over 4 units adds 2.50 to each. The test keeps a zero
      // quantity from dividing.
      if (i.Quantidade != 0) desconto += p * nota.DescVlrNf / i.Quantidade;
    }
    const double ii =
      FValorIcmItem(i.TipoFisc, i.BaseIcm, i.AliqIcm, i.AliqIpi, descPerc, desconto, i.PrecoNf, i.Quantidade);

    const double fator = 1.0 - nota.DescPerc / 100.0;
    // The item's own discount lowers the IPI base only when the operation says discounts do. At
    // price 10, discount 1, 5 units and no percentage, the base is 45 with the switch and 50
    // without it.
    const double baseIpi = (i.PrecoNf - (nota.DescontoReduzBaseIpi ? i.DescVlr : 0.0)) * i.Quantidade * fator;
    r.TotalIcmCalculado += ii + dc;
    if (!nota.DescontoReduzBaseIpi) {
      r.TotalIpiCalculado += i.AliqIpi * baseIpi / 100.0 + ic;
      r.TotalItensCalculado +=
        (i.PrecoNf - i.DescVlr) * i.Quantidade * fator + i.AliqIpi * i.Quantidade * i.PrecoNf / 100.0 + ic;
    } else {
      // The price goes in already net of the item's discount, so s is the header discount that
      // falls on one unit of that net price. It is multiplied by the quantity before it leaves the
      // IPI base.
      const double s = FDescontoRateadoIpi(i.PrecoNf - i.DescVlr, t);
      r.TotalIpiCalculado += (p * (cab.Encargos + cab.FreteNf) + baseIpi - s * i.Quantidade) * i.AliqIpi / 100.0;
      r.TotalItensCalculado += FValorLiquidoItem(QStringLiteral("C"), true, i.AliqIpi, nota.DescPerc, s, i.DescVlr,
                                                 i.PrecoNf, i.Quantidade, t, p);
    }
    // ICMS-ST of the item itself, or its share of the header's.
    double st = p * cab.IcmSubstit;
    if (i.SubsTrib && nota.StPorItem)
      st = FSubsTrib(i.TipoFisc, i.Quantidade, i.PrecoNf, i.DescVlr, i.AliqIpi, nota.DescPerc, i.AliqIcm, i.BaseSt,
                     i.LucroSubsTrib, cab.AliqIcmEstado);
    r.TotalSubstCalculado += st;
    r.TotalItensCalculado += st;
  }
  // Typed minus calculated: a positive difference means the header states more than the items add
  // up to.
  r.DifItens = r.TotalItens - r.TotalItensCalculado;
  r.DifIcm = r.TotalIcmItens - r.TotalIcmCalculado;
  r.DifIpi = r.TotalIpiItens - r.TotalIpiCalculado;
  r.DifSubst = r.TotalSubstItens - r.TotalSubstCalculado;
  return r;
}

TNotaDiferencas FLeNotaDiferencas(TConexaoBanco* conexao, const TChaveFinalizacao& chave)
{
  TNotaDiferencas n;
  QString operNota;
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select * From NfEntrCMat Where CodEmpresa = :PCodEmpresa And CodFornec = :PCodFornec "
                            "And NumeroNf = :PNumNF"));
    fz_chave(q, chave);
    q.Open();
    if (!q.IsEmpty()) {
      n.lida = true;
      n.TotalNf = fz_valor(q, "TOTALNF");
      n.IcmSubstit = fz_valor(q, "ICMSUBSTIT");
      n.FreteNf = fz_valor(q, "FRETENF");
      n.EncNaoTribut = fz_valor(q, "ENCNAOTRIBUT");
      n.TotalIPI = fz_valor(q, "TOTALIPI");
      n.Encargos = fz_valor(q, "ENCARGOS");
      n.DescVlrNf = fz_valor(q, "DESCVLRNF");
      n.DescPerc = fz_valor(q, "DESCPERC");
      n.AliqIcmFreteNf = fz_valor(q, "ALIQICMFRETENF");
      n.DescontoAbateIcms = fz_texto(q, "DESCONTOABATEICMS");
      operNota = fz_texto(q, "CODOPER");
    }
  } catch (const EBancoDados&) {
    // A database error drops whatever was read, so a half-filled header is never used: lida goes
    // back to false and the goods value to 0. The queries below lie outside this try, and their
    // errors reach the caller.
    n = TNotaDiferencas();
  }
  TConsulta op(conexao);
  op.setSQL(QStringLiteral("Select IpiIncideFrete, DescontoReduzBaseIpi, FreteIncideIcms From CdOperc "
                           "Where CodOper = :PCodOper"));
  // Two operations are looked up with the same query. The one on screen decides the IPI switches,
  // and the one saved in the row decides whether the freight bears ICMS. The query is closed in
  // between so that it runs again with the new code.
  op.ParamByName(QStringLiteral("PCodOper")).setAsString(chave.codOperTela);
  op.Open();
  n.IpiIncideFrete = fz_sim(fz_texto(op, "IPIINCIDEFRETE"));
  n.DescontoReduzBaseIpi = fz_sim(fz_texto(op, "DESCONTOREDUZBASEIPI"));
  op.Close();
  op.ParamByName(QStringLiteral("PCodOper")).setAsString(operNota);
  op.Open();
  n.FreteIncideIcms = fz_sim(fz_texto(op, "FRETEINCIDEICMS"));
  TConsulta pf(conexao);
  pf.setSQL(QStringLiteral("Select First 1 TipoControleSubst From ParaFat"));
  pf.Open();
  n.StPorItem = fz_texto(pf, "TIPOCONTROLESUBST") == QLatin1String("1");
  return n;
}

QList<TItemDiferencas> FLeItensDiferencas(TConexaoBanco* conexao, const TChaveFinalizacao& chave)
{
  // The left join keeps an item whose material is not registered. It then has SubsTrib false and
  // takes its ICMS-ST as a share of the header's.
  const char* sql = "Select I.CodMat, I.Quantidade, I.PrecoNf, I.DescVlr, I.AliqIpi, I.AliqIcm, I.BaseIcm, I.TipoFisc, "
                    "I.BaseSt, M.SubsTrib, M.LucroSubsTrib From NfEntrIMat I Left Join Materiais M On M.CodMat = I.CodMat";
  return fz_itens<TItemDiferencas>(conexao, chave, sql, [](const TConsulta& q, TItemDiferencas& i) {
    i.CodMat = fz_texto(q, "CODMAT");
    i.TipoFisc = fz_texto(q, "TIPOFISC");
    i.AliqIcm = fz_valor(q, "ALIQICM");
    i.BaseSt = fz_valor(q, "BASEST");
    i.SubsTrib = fz_sim(fz_texto(q, "SUBSTRIB"));
    i.LucroSubsTrib = fz_valor(q, "LUCROSUBSTRIB");
  });
}

// ---------------------------------------------------------------- totals check

const char* const kMsgSemParametroDif =
  "Atenção! Não existe parâmetro marcado para notas com diferença.\rEntre no menu cadastro/parâmetros, na aba "
  "materiais e escolha uma opção em \"Notas com diferença\".";
const char* const kMsgDiferencaTotais = "Existe uma diferença entre os totais informados e o calculado!";
const char* const kMsgPedeSenhaLiberacao =
  "Existe uma diferença entre os totais informados e o calculado!\rDeseja informar a senha de liberação?";
const char* const kMsgSenhaIncorreta = "Senha de liberação incorreta!";

bool FSenhaLiberacaoConfere(const QString& digitada, const QString& armazenada)
{
  const QByteArray a = digitada.toUtf8();
  const QByteArray b = armazenada.toUtf8();
  // Every typed byte is compared whatever came before, so the time taken
  // tells nothing of how much of the stored password was right.
  unsigned diferenca = static_cast<unsigned>(a.size() ^ b.size());
  for (qsizetype i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a.at(i));
    // With an empty stored text the index would be a remainder by zero, so 0 stands in. The result
    // is false in that case anyway.
    const unsigned char y = b.isEmpty() ? 0u : static_cast<unsigned char>(b.at(i % b.size()));
    diferenca |= static_cast<unsigned>(x ^ y);
  }
  return !b.isEmpty() && diferenca == 0;
}

bool FValidaTotais(const TDiferencasEntMat& dif, const QString& politica, const QString& senhaLib,
                   const TPedeSenha& pedeSenha)
{
  if (dif.semDiferenca()) return true;
  const QString p = politica.trimmed();
  // A parameter that is empty or holds anything but digits counts as not configured: the user is
  // told where to set it and the finalisation goes on.
  bool soDigitos = !p.isEmpty();
  for (const QChar c : p) soDigitos = soDigitos && c.isDigit();
  if (!soDigitos) {
    TMessageUtil::FInformacao(QString::fromUtf8(kMsgSemParametroDif));
    return true;
  }
  const QString info = QString::fromUtf8("Informação");
  if (p == QLatin1String("0")) return true;
  // Both options show the same box, but "1" goes on after it and "3" stops.
  if (p == QLatin1String("1") || p == QLatin1String("3")) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, info, QString::fromUtf8(kMsgDiferencaTotais));
    return p == QLatin1String("1");
  }
  // Any other number, such as "4" or "01", stops the finalisation without a box.
  if (p != QLatin1String("2")) return false;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  // Without a presenter the question is skipped and the password is asked for directly. Answering
  // no stops here, before the prompt.
  if (a && !a->confirmar(info, QString::fromUtf8(kMsgPedeSenhaLiberacao), false)) return false;
  QString senha;
  // An empty pedeSenha counts as a cancelled prompt. Cancelling and typing a wrong password end
  // the same way, with the box below and false.
  const bool confirmou = pedeSenha && pedeSenha(senha);
  if (confirmou && FSenhaLiberacaoConfere(senha, senhaLib)) return true;
  TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Senha Incorreta"), QString::fromUtf8(kMsgSenhaIncorreta));
  return false;
}

QString FLePoliticaDiferenca(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 DifNfEntrada From ParaMat"));
  q.Open();
  return fz_texto(q, "DIFNFENTRADA");
}

QString FLeSenhaLiberacao(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 SenhaLib From ParaCad"));
  q.Open();
  // Not read through fz_texto, because that would trim the text: blanks at the ends of the stored
  // password take part in the comparison.
  const TCampo* c = q.FindField(QStringLiteral("SENHALIB"));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsString() : QString();
}

// ---------------------------------------------------------------- fiscal books

double FDescontoRateadoIpi(double preco, const TTotaisRateio& t)
{
  if (!t.DescontoReduzBaseIpi) return 0;
  // The goods value before the discount, so the discount is added back to the note total. With a
  // total of 900 and a discount of 100, g is 1000 and a price of 50 carries 5 of the discount.
  // Freight comes off only when CifFob is "C".
  const double g = t.TotalNf + t.DescVlrNf - t.TotalIPI - t.EncNaoTribut - t.freteRateio() - t.Encargos - t.IcmSubstit;
  return g != 0 ? t.DescVlrNf * (preco * 100.0 / g) / 100.0 : 0.0;
}

double FDescontoRateadoItem(double preco, const TTotaisRateio& t)
{
  // The formula is that of FDescontoRateadoIpi, but the switch differs: this share is 0 when the
  // discount does not lower the note total, whatever the IPI rule is.
  if (t.NaoDiminuirDescTotalNF) return 0;
  const double g = t.TotalNf + t.DescVlrNf - t.TotalIPI - t.EncNaoTribut - t.freteRateio() - t.Encargos - t.IcmSubstit;
  return g != 0 ? t.DescVlrNf * (preco * 100.0 / g) / 100.0 : 0.0;
}

double FValorLiquidoItem(const QString& modo, bool reduzBaseIpi, double aliqIpi, double descPerc, double descRateado,
                         double descItem, double preco, double quantidade, const TTotaisRateio& t, double percRateio)
{
  const double fator = 1.0 - descPerc / 100.0;
  // Both discounts are per unit and come off before the percentage. At price 10, with 1
  // apportioned, 0.50 of its own, 4 units and 10 percent, the value is 8.50 * 4 * 0.9 = 30.60.
  double v = (preco - descRateado - descItem) * quantidade * fator;
  if (modo == QLatin1String("C")) {
    // The value the IPI is charged on keeps the item's own discount inside unless reduzBaseIpi is
    // set. The apportioned discount comes off either way.
    const double h = reduzBaseIpi ? (preco - descRateado - descItem) * fator : (preco - descRateado) * fator;
    v += aliqIpi / 100.0 * quantidade * (h + (t.Encargos + t.FreteNf) * percRateio);
  }
  return v;
}

double FBaseIpiItem(double preco, double quantidade, double descPerc, const TTotaisRateio& t)
{
  // Only the header discount is handled here. The item's own discount is not a parameter, so the
  // price is taken as the caller gives it.
  const double s = t.DescontoReduzBaseIpi ? FDescontoRateadoIpi(preco, t) : 0.0;
  return (preco - s) * quantidade * (1.0 - descPerc / 100.0);
}

void TLivrosFiscais::isentasMudou()
{
  // The total is overwritten by the sum of its three details, so a value written straight into
  // IsentoIcm is lost here. Code that sets the total alone must call recalculaFinal instead.
  IsentoIcm = IsentoNTribut + IsentasIsentas + ParcReduzido;
  recalculaFinal();
}

void TLivrosFiscais::outrasMudou()
{
  OutrasIcm = OutrasDiferido + OutrasSuspenso + OutrasST + OutrasOutras;
  recalculaFinal();
}

// What the book still leaves unexplained. Zero means that base, exempt and other values add up to
// the accounting value, and a negative value means they exceed it.
void TLivrosFiscais::recalculaFinal() { ValorFinal = ValorContabil - BaseIcm - IsentoIcm - OutrasIcm; }

void TLivrosFiscais::recalculaFinalIpi()
{
  ValorFinalIPI = ValorContabilIPI - BaseIPI - IsentoIPI - IPI - OutrasIPI;
}

QString FMsgCstSemDapi(const QString& codTribut)
{
  return QString::fromUtf8("Atenção!\rO CST \"") + codTribut +
         QString::fromUtf8("\" informado está com o campo \"Tipo ICMS DAPI\" em branco ou com um valor inválido. "
                           "Para evitar erro nos Livros Fiscais, corrija o cadastro deste CST acessando o Menu "
                           "Cadastro\\Produtos\\CST.");
}

void PCarregaLivrosFiscais(const TEntradaLivros& e, TLivrosFiscais& l, QString* cstSemDapi)
{
  const TTotaisRateio& t = e.totais;
  l.blocoIpiVisivel = true;
  l.EncForaNf = e.EncForaNf;
  l.ValorContabil = t.TotalNf;
  l.BaseIcm = e.BaseIcmNota;
  // The ICMS totals and details are cleared because the loop adds to them, and a second filling
  // would otherwise count the items twice. The IPI values are left as they came in.
  l.OutrasIcm = l.IsentoIcm = 0;
  l.IsentoNTribut = l.IsentasIsentas = l.ParcReduzido = 0;
  l.OutrasDiferido = l.OutrasSuspenso = l.OutrasST = l.OutrasOutras = 0;
  l.recalculaFinal();
  bool classificada = false;
  bool avisou = false;
  // The net goods value each item's share of the charges is taken from.
  const double mercadorias = t.TotalNf - t.IcmSubstit - t.FreteNf - t.EncNaoTribut - t.TotalIPI - t.Encargos;
  for (const TItemLivro& i : e.itens) {
    // Option "0" puts all that is outside the ICMS base under exempt, and "1" puts it under other.
    // With a total of 1000 and a base of 700, 300 goes there and nothing remains. Other options
    // leave both totals alone here.
    if (e.GeraLivros == QLatin1String("0")) {
      l.IsentoIcm = t.TotalNf - e.BaseIcmNota;
      l.OutrasIcm = 0;
    } else if (e.GeraLivros == QLatin1String("1")) {
      l.IsentoIcm = 0;
      l.OutrasIcm = t.TotalNf - e.BaseIcmNota;
    }
    l.recalculaFinal();
    if (i.TipoIcmsDapi.trimmed().isEmpty() && !avisou) {
      avisou = true;
      if (cstSemDapi) *cstSemDapi = i.CodTribut;
    }
    const double v1 = FValorLiquidoItem(QStringLiteral("S"), t.DescontoReduzBaseIpi, i.AliqIpi, e.DescPerc,
                                        FDescontoRateadoIpi(i.PrecoNf, t), i.DescVlr, i.PrecoNf, i.Quantidade, t, 0);
    const double v2 = FValorLiquidoItem(QStringLiteral("S"), t.DescontoReduzBaseIpi, i.AliqIpi, e.DescPerc,
                                        FDescontoRateadoItem(i.PrecoNf, t), i.DescVlr, i.PrecoNf, i.Quantidade, t, 0);
    // IPI on the item plus the part of its net value outside the ICMS base. With both net values
    // at 200, IPI of 10 percent and a base of 60 percent, v is 20 + 80 = 100.
    const double v = i.AliqIpi * v1 / 100.0 + (1.0 - i.BaseIcm / 100.0) * v2;
    const QString classe = i.TipoIcmsDapi.trimmed();
    // Each class code leads to one detail field, and an item feeds at most one of the two groups.
    // An empty or unlisted class leaves both pointers null and adds nothing to the details.
    double* isenta = classe == QLatin1String("04")   ? &l.IsentasIsentas
                     : classe == QLatin1String("05") ? &l.IsentoNTribut
                     : classe == QLatin1String("06") ? &l.ParcReduzido
                                                     : nullptr;
    double* outra = classe == QLatin1String("07")   ? &l.OutrasDiferido
                    : classe == QLatin1String("08") ? &l.OutrasSuspenso
                    : classe == QLatin1String("09") ? &l.OutrasST
                    : classe == QLatin1String("10") ? &l.OutrasOutras
                                                    : nullptr;
    if (isenta) {
      *isenta += v;
      l.isentasMudou();
      classificada = true;
    } else if (outra) {
      double soma = v;
      // Class "10" also takes the IPI on the item's part of the charges: a rate of 10, charges of
      // 100 and a share of 0.25 add 2.50.
      if (classe == QLatin1String("10")) {
        const double p = mercadorias != 0 ? i.Quantidade * (i.PrecoNf - i.DescVlr) / mercadorias : 0.0;
        soma += i.AliqIpi / 100.0 * (t.Encargos * p);
      }
      *outra += soma;
      l.outrasMudou();
      classificada = true;
    }
  }
  // Only a positive remainder is placed. A negative one stays in ValorFinal, where FAvisosLivros
  // can report it.
  if (l.ValorFinal > 0) {
    if (e.GeraLivros == QLatin1String("0")) {
      // Once a detail has been filled, the remainder must go into a detail too, since the change
      // rule rebuilds the total from them. With no item classified it goes straight to the total
      // and the details stay at zero.
      if (classificada) {
        l.IsentasIsentas += l.ValorFinal;
        l.isentasMudou();
      } else {
        l.IsentoIcm += l.ValorFinal;
        l.recalculaFinal();
      }
    } else if (e.GeraLivros == QLatin1String("1") || e.GeraLivros == QLatin1String("3")) {
      if (classificada) {
        l.OutrasOutras += l.ValorFinal;
        l.outrasMudou();
      } else {
        l.OutrasIcm += l.ValorFinal;
        l.recalculaFinal();
      }
    }
  }

  // The IPI book.
  double q = 0;
  for (const TItemLivro& i : e.itens) q += (1.0 + i.AliqIpi / 100.0) * i.Quantidade * (i.PrecoNf - i.DescVlr);
  if (e.GeraLivroIPI == QLatin1String("2")) {
    // ValorFinalIPI is not worked out again on this path, so FAvisosLivros still judges the
    // remainder the struct came in with.
    l.blocoIpiVisivel = false;
    return;
  }
  double base = 0;
  for (const TItemLivro& i : e.itens) {
    const double tt = i.AliqIpi * (i.PrecoNf * i.Quantidade) / 100.0 + i.Quantidade * (i.PrecoNf - i.DescVlr);
    const double p = q != 0 ? tt / q : 0.0;
    // Only items with IPI build the base, but their share is measured against all items. Take two
    // items of 100 without discounts, at 10 and 0 percent: the first has 110 / 210 of the value,
    // so charges of 21 add 11 and the base is 111.
    if (i.AliqIpi > 0) base += p * (t.Encargos + t.FreteNf) + FBaseIpiItem(i.PrecoNf, i.Quantidade, e.DescPerc, t);
  }
  l.ValorContabilIPI = t.TotalNf;
  l.IPI = t.TotalIPI;
  l.BaseIPI = base;
  // The rest of the note total goes to exempt or to other. With an option other than "0" or "1",
  // both keep the values they came in with and still count in the remainder.
  if (e.GeraLivroIPI == QLatin1String("0")) {
    l.IsentoIPI = t.TotalNf - base - t.TotalIPI;
    l.OutrasIPI = 0;
  } else if (e.GeraLivroIPI == QLatin1String("1")) {
    l.IsentoIPI = 0;
    l.OutrasIPI = t.TotalNf - base - t.TotalIPI;
  }
  l.recalculaFinalIpi();
}

QStringList FAvisosLivros(const TLivrosFiscais& l, const QString& descontoAbateIcms)
{
  QStringList r;
  // Only "N" turns the two remainder checks off; an empty value leaves them on. The detail
  // warnings further down do not depend on it.
  const bool confere = descontoAbateIcms.trimmed() != QLatin1String("N");
  // Rounding to cents first keeps a remainder such as 0.004, left by the divisions, from raising
  // the warning.
  if (confere && FArredonda(l.ValorFinal, 2) != 0)
    r << QString::fromUtf8("O valor final não pode ser diferente de zero, pois, o livro fiscal de entrada\rficará "
                           "incoerente! Verifique os valores.");
  if (confere && FArredonda(l.ValorFinalIPI, 2) != 0)
    r << QString::fromUtf8("O valor final do IPI não pode ser diferente de zero, pois, o livro fiscal de entrada\r"
                           "ficará incoerente! Verifique os valores.");
  // Two decimals with a comma and no thousands separator: 1234.5 is shown as "1234,50".
  const auto texto = [](double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
  if (l.IsentoIcm > 0 && l.IsentoNTribut == 0 && l.IsentasIsentas == 0 && l.ParcReduzido == 0)
    r << QString::fromUtf8("Atenção!!!\rO valor total de isentas ICMS é ") + texto(l.IsentoIcm) +
           QString::fromUtf8(" e os campos \"Não Tributada\" - \"Isentas\" - \"Parc. Reduzido\" estão zerados.\r"
                             "Favor verificar estes valores.");
  if (l.OutrasIcm > 0 && l.OutrasDiferido == 0 && l.OutrasSuspenso == 0 && l.OutrasST == 0 && l.OutrasOutras == 0)
    r << QString::fromUtf8("Atenção!!!\rO valor total de outras ICMS é ") + texto(l.OutrasIcm) +
           QString::fromUtf8(" e os campos \"Outras Diferido\" - \"Outras Suspenso\" - \"Outras ST\" - \"Outras "
                             "Outras\" estão zerados.\rFavor verificar estes valores.");
  return r;
}

QList<TItemLivro> FLeItensLivros(TConexaoBanco* conexao, const TChaveFinalizacao& chave)
{
  // The left join keeps items whose CST is not registered. Their class comes out empty, which is
  // what PCarregaLivrosFiscais reports through cstSemDapi.
  const char* sql = "Select I.*, CST.IsentoOutras, CST.TipoICMSDapi From NfEntrIMat I Left Join CST On "
                    "(I.CodTribut = CST.CodTribut)";
  return fz_itens<TItemLivro>(conexao, chave, sql, [](const TConsulta& q, TItemLivro& i) {
    i.CodTribut = fz_texto(q, "CODTRIBUT");
    i.TipoIcmsDapi = fz_texto(q, "TIPOICMSDAPI");
  });
}

} // namespace entmat
