/*
 * Answers fiscal questions for the rest of the program: which electronic documents the logged
 * branch uses, which texts and codes apply, and what an item's IPI base and ICMS amount to. Most
 * answers come from queries on the connection the caller passes; contingency and denial texts come
 * from a JSON resource loaded once. The checks on document use turn database errors into "no",
 * while most other queries let EErro reach the caller. Functions with an output parameter clear it
 * first, so an empty result means nothing was found.
 */
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

// Kept outside any namespace because Q_INIT_RESOURCE does not work inside one.
static void iniciaRecursosFiscais() { Q_INIT_RESOURCE(fiscal); }

namespace {

// The fiscal code tables of the program (a resource).
const QJsonObject& tabelas()
{
  // Loaded on the first call and kept until the program ends. A resource that cannot be opened or
  // parsed leaves an empty object, and lookups in it then give empty texts instead of failing.
  static const QJsonObject t = [] {
    iniciaRecursosFiscais();
    QFile f(QStringLiteral(":/fiscal/tabelas_fiscais.json"));
    if (!f.open(QIODevice::ReadOnly)) return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
  }();
  return t;
}

// The code of the session's logged branch; empty when none is logged.
QString filialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString();
}

// True when the branch's row of the parameter table has a TIPOAMBIENTE.
bool usaDocumento(TConexaoBanco* conexao, const QString& tabela)
{
  try {
    // The schema is checked before the query, so a database without this table or column simply
    // counts as not using the document.
    if (!TFuncoesBD::FExisteTabela(conexao, tabela) || !TFuncoesBD::FExisteCampo(conexao, tabela, QStringLiteral("CODEMPRESA")))
      return false;
    const QString filial = filialLogada();
    if (filial.isEmpty()) return false;
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select TipoAmbiente From ") + tabela + QStringLiteral(" Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
    q.Open();
    // Only the presence of a value matters, not which one; a null or blank field counts as not
    // configured.
    return !q.IsEmpty() && !q.FieldByName(QStringLiteral("TipoAmbiente")).AsString().trimmed().isEmpty();
  } catch (const EErro&) {
    return false;
  }
}

// An unknown branch and a branch with a blank state both give an empty text. Database errors are
// not caught here, so each caller decides what they mean.
QString estadoFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Estado From Filiais Where CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Estado")).AsString().trimmed();
}

} // namespace

bool FUtilizaNFe(TConexaoBanco* conexao) { return usaDocumento(conexao, QStringLiteral("PARANFE")); }
bool FUtilizaNFCe(TConexaoBanco* conexao) { return usaDocumento(conexao, QStringLiteral("PARANFCE")); }
bool FUtilizaNFSe(TConexaoBanco* conexao) { return usaDocumento(conexao, QStringLiteral("PARANFSE")); }

// Looks only at the schema: unlike the three checks above, it needs neither a logged branch nor a
// row in the table.
bool FExisteParaSat(TConexaoBanco* conexao)
{
  try {
    return TFuncoesBD::FExisteCampo(conexao, QStringLiteral("PARASAT"), QStringLiteral("CODEMPRESA"));
  } catch (const EErro&) {
    return false;
  }
}

bool FUtilizaREDF(TConexaoBanco* conexao)
{
  try {
    if (!TFuncoesBD::FExisteCampo(conexao, QStringLiteral("PARANF"), QStringLiteral("UTILIZAREDF"))) return false;
    TConsulta q(conexao);
    q.setSQL(QStringLiteral(" Select UtilizaREDF From ParaNF "));
    q.Open();
    // The query has no branch filter, so the first row decides, and only an exact "S" turns the
    // option on.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("UtilizaREDF")).AsString() != QLatin1String("S")) return false;
    const QString filial = filialLogada();
    // The option alone is not enough: a branch must be logged and its state must be exactly "SP".
    return !filial.isEmpty() && estadoFilial(conexao, filial) == QLatin1String("SP");
  } catch (const EErro&) {
    return false;
  }
}

void PRegistraUsoFiscal()
{
  // The lambda captures nothing and takes the connection and the logged branch anew each time it
  // runs, so its answers follow a change of branch.
  TServicosJanelas::setUsoFiscal([] {
    TUsoFiscal uso;
    TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
    uso.nfe = FUtilizaNFe(cn);
    uso.nfce = FUtilizaNFCe(cn);
    uso.nfse = FUtilizaNFSe(cn);
    uso.paraSat = FExisteParaSat(cn);
    return uso;
  });
}

// Finds the branch's state, then returns the authorizer of the first contingency entry that lists
// it. An unknown branch, a blank state or a state in no entry gives an empty text.
QString FTipoContingencia(const QString& codEmpresa, TConexaoBanco* conexao)
{
  const QString estado = estadoFilial(conexao, codEmpresa);
  if (estado.isEmpty()) return {};
  for (const QJsonValue& v : tabelas().value(QStringLiteral("contingencia")).toArray()) {
    const QJsonObject o = v.toObject();
    // The list is split before comparing, so a state must match a whole item: in "AA|BB", "BB" is
    // found but "B" is not.
    if (o.value(QStringLiteral("estados")).toString().split(QLatin1Char('|')).contains(estado))
      return o.value(QStringLiteral("autorizador")).toString();
  }
  return {};
}

QString FTextoDenegacaoNFe(const QString& statusProc, bool formaCurta)
{
  // Missing keys yield empty JSON values along the whole chain, so an unknown status ends as an
  // empty text without a separate test.
  const QJsonObject o = tabelas().value(QStringLiteral("denegacao")).toObject().value(statusProc.trimmed()).toObject();
  return o.value(formaCurta ? QStringLiteral("curta") : QStringLiteral("longa")).toString();
}

void FMotivoDenegacaoNFe(const QString& codEmpresa, const QString& numNf, const QString& serie, QString& texto,
                         bool serieEletronica, bool formaCurta, TConexaoBanco* conexao)
{
  texto.clear();
  TConsulta q(conexao);
  // A column name cannot be a bound parameter, so the series column is chosen between two fixed
  // names, while the values from the caller are bound.
  q.setSQL(QStringLiteral("Select StatusProc From ComplNFE Where Status = 'D' And CodEmpresa = :PCodEmpresa And "
                          "NumNf = :PNumNf And ") +
           (serieEletronica ? QStringLiteral("SerieArquivoEletronico") : QStringLiteral("Serie")) +
           QStringLiteral(" = :PSerie"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PNumNf")).setAsString(numNf);
  q.ParamByName(QStringLiteral("PSerie")).setAsString(serie);
  q.Open();
  // Without a row of status 'D' texto stays empty; it is also empty when the row's code has no
  // entry in the denial table.
  if (!q.IsEmpty()) texto = FTextoDenegacaoNFe(q.FieldByName(QStringLiteral("StatusProc")).AsString(), formaCurta);
}

bool FCstComSubstituicao(const QString& csosn, const QString& cst, bool ehCsosn)
{
  return TFuncoesTexto::FCstComSubstituicao(csosn, cst, ehCsosn);
}

bool FCstIpiCadastrado(TConexaoBanco* conexao, const QString& codigo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodCstIpi, Descricao From Cst_Ipi Where CodCstIpi = :CODCSTIPI"));
  q.ParamByName(QStringLiteral("CODCSTIPI")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

// Checks the code typed in the field and leaves its normalized form there. A blank field is
// accepted. An unregistered code brings an alert, the focus returns to the field and its text is
// cleared, so validating it again while blank passes.
bool PValidaCstIpi(TConexaoBanco* conexao, QLineEdit* edit)
{
  if (edit->text().trimmed().isEmpty()) return true;
  // Normalized before the look-up because FCstIpiCadastrado compares the code as given.
  const QString codigo = FZeroEsquerda(edit->text().trimmed(), 2);
  edit->setText(codigo);
  if (FCstIpiCadastrado(conexao, codigo)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Código de CST IPI não cadastrado."));
  TMessageUtil::PFoco(edit);
  edit->clear();
  return false;
}

// Returns the warning text, or an empty one when there is nothing to object to. CFOP "1102" with
// CST "50" warns, as does "5102" with "49"; "1102" with "49" passes. First digits outside both
// groups are not checked.
QString FAvisoCstIpiCfop(const QString& cfop, const QString& cstIpi)
{
  const QString c = cfop.trimmed(), s = cstIpi.trimmed();
  if (c.isEmpty() || s.isEmpty()) return {};
  bool numero = false;
  const int cst = s.toInt(&numero);
  // A blank or non-numeric CST gives no warning here, so whether the code exists must be checked
  // separately, as PValidaCstIpi does.
  if (!numero) return {};
  const QChar primeiro = c.at(0);
  if (QStringLiteral("123").contains(primeiro) && cst >= 50)
    return QStringLiteral("Para operações de entrada(CFOP iniciando por 1, 2 ou 3), o CST IPI deve ser menor que 50.");
  if (QStringLiteral("567").contains(primeiro) && cst < 50)
    return QStringLiteral("Para operações de saída(CFOP iniciando por 5, 6 ou 7), o CST IPI deve ser maior ou igual a 50.");
  return {};
}

// Shows the warning itself and returns false; callers need no message of their own.
bool FValidaCstIpiCfop(const QString& cfop, const QString& cstIpi)
{
  const QString aviso = FAvisoCstIpiCfop(cfop, cstIpi);
  if (aviso.isEmpty()) return true;
  TMessageUtil::FAlerta(aviso);
  return false;
}

int FOperacaoExportacao(TConexaoBanco* conexao, const QString& codOper)
{
  TConsulta q(conexao);
  // Null and blank both become '0' in the query, so they read the same as an explicit zero.
  q.setSQL(QStringLiteral("Select Coalesce(Nullif(Trim(OperacaoExportacao), ''), '0') As Exportacao From CdOperC "
                          "Where CodOper = :PCodOper"));
  q.ParamByName(QStringLiteral("PCodOper")).setAsString(codOper);
  q.Open();
  if (q.IsEmpty()) return 0;
  bool ok = false;
  const int valor = q.FieldByName(QStringLiteral("Exportacao")).AsString().trimmed().toInt(&ok);
  // A value that is not a whole number counts as 0, the same answer as for an unknown operation.
  return ok ? valor : 0;
}

// Prefers the certificate stored for this machine's disk serial and falls back to the branch's
// first one. The table is checked beforehand, so a database without it gives an empty text and no
// error.
void FTextoCertificadoNFe(TConexaoBanco* conexao, const QString& codEmpresa, QString& texto)
{
  texto.clear();
  if (!TFuncoesBD::FExisteTabela(conexao, QStringLiteral("NFECERT"))) return;
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select TextoCertificado From NFeCert Where CodEmpresa = :PCodEmpresa And SERIALHD = :PSERIALHD"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PSERIALHD")).setAsString(TFuncoesObjetos::FSerialDisco());
    q.Open();
    if (!q.IsEmpty()) {
      texto = q.FieldByName(QStringLiteral("TextoCertificado")).AsString();
      // A row for this disk ends the search even when its text is empty.
      return;
    }
  } catch (const EErro&) {
  }
  // Reached when no row matches the disk or the first query fails, for instance because the
  // SERIALHD column does not exist. This query stands outside the try, so its errors do reach the
  // caller.
  TConsulta q(conexao);
  // Ordering by the first two columns keeps the choice stable when the branch has several
  // certificates.
  q.setSQL(QStringLiteral("Select * From NFeCert Where CodEmpresa = :PCodEmpresa Order By 1, 2"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (!q.IsEmpty()) texto = q.FieldByName(QStringLiteral("TextoCertificado")).AsString();
}

void FListaServicoNFSe(TConexaoBanco* conexao, const QString& codProd, const QString& codEmpresa,
                       TListaServicosNfe& servico, const QString& codCidade)
{
  // Reset first so that a product without a service leaves no values from an earlier call.
  servico = TListaServicosNfe{};
  // Without a city code the municipality is that of the branch; with one, codEmpresa is not used
  // at all.
  const bool daFilial = codCidade.trimmed().isEmpty();
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
             "Select L.CodMunicipio, L.CodigoAtividade, L.DescricaoAtividade, L.CodigoListaServico, "
             "L.DescricaoListaServico, L.AliquotaISS, L.Isento "
             "From ListaServicosNFSe L "
             "Join Servico_CodAtividade S On S.CodigoAtividade = L.CodigoAtividade And "
             "S.CodMunicipio = L.CodMunicipio And S.CodigoListaServico = L.CodigoListaServico "
             "Where S.CodProd = :PCODPROD And L.CodMunicipio = (") +
           (daFilial ? QStringLiteral("Select C.CodMunicipio From Cidades C Join Filiais F On F.CodCidade = C.CodCidade "
                                      "Where F.CodEmpresa = :PCODEMPRESA)")
                     : QStringLiteral("Select C.CodMunicipio From Cidades C Where C.CodCidade = :PCODCIDADE)")));
  q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  // Each form of the subquery holds only one of these two parameters, so only the one present in
  // the SQL is bound.
  if (daFilial) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  else q.ParamByName(QStringLiteral("PCODCIDADE")).setAsString(codCidade);
  q.Open();
  if (q.IsEmpty()) return;
  servico.CodMunicipio = q.FieldByName(QStringLiteral("CodMunicipio")).AsString();
  servico.CodigoAtividade = q.FieldByName(QStringLiteral("CodigoAtividade")).AsString();
  servico.DescricaoAtividade = q.FieldByName(QStringLiteral("DescricaoAtividade")).AsString();
  servico.CodigoListaServico = q.FieldByName(QStringLiteral("CodigoListaServico")).AsString();
  servico.DescricaoListaServico = q.FieldByName(QStringLiteral("DescricaoListaServico")).AsString();
  servico.AliquotaISS = q.FieldByName(QStringLiteral("AliquotaISS")).AsFloat();
  servico.Isento = q.FieldByName(QStringLiteral("Isento")).AsString() == QLatin1String("S");
}

// The return value tells whether the query worked, not whether the order came from the web shop:
// true with an empty codigo means an ordinary order or none found. On a database error the user is
// alerted and false is returned.
bool FCodPedidoEcommerce(TConexaoBanco* conexao, const QString& tipoPedido, const QString& codPedido, QString& codigo,
                         const QString& codEmpresa)
{
  codigo.clear();
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select CodPedidoEcom, IdPedidoEcom From PedidoC Where CodPedido = :PCODPEDIDO And "
                            "TipoPedido = :PTIPOPEDIDO And CodEmpresa = :PCODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODPEDIDO")).setAsString(codPedido);
    q.ParamByName(QStringLiteral("PTIPOPEDIDO")).setAsString(tipoPedido);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
    q.Open();
    // A null or zero IdPedidoEcom marks an order from elsewhere, whose CodPedidoEcom is then
    // ignored.
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("IdPedidoEcom")).IsNull() &&
        q.FieldByName(QStringLiteral("IdPedidoEcom")).AsInteger() != 0)
      codigo = q.FieldByName(QStringLiteral("CodPedidoEcom")).AsString();
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Erro ao verificar se o pedido foi emitido via Ecommerce: ") + e.mensagem());
    return false;
  }
}

// Redirects the price columns of a query from Produto to PrecoFilial by plain text replacement, in
// any letter case. The caller's SQL must already join PrecoFilial, since only the column prefixes
// change.
QString FSqlPrecoFilial(const QString& sql)
{
  static const char* const colunas[] = {"Preco", "Preco2", "Preco3", "Preco4", "DescricaoPreco", "DescricaoPreco2",
                                        "DescricaoPreco3", "DescricaoPreco4", "Lucro", "Lucro2", "Lucro3", "Lucro4",
                                        "DataIniPromo", "DataFimPromo", "PrecoPromo"};
  static const char* const proprias[] = {"lucrosubstrib", "precodolar", "lucroprevisto", "preco_anterior"};
  QString r = sql;
  for (const char* c : colunas)
    r.replace(QStringLiteral("Produto.") + QLatin1String(c), QStringLiteral("PrecoFilial.") + QLatin1String(c),
              Qt::CaseInsensitive);
  // The first loop also catches longer names that begin with a listed one, so it must run before
  // this one, which puts them back: "Produto.PrecoDolar" becomes "PrecoFilial.PrecoDolar" and then
  // "produto.precodolar".
  for (const char* c : proprias)
    r.replace(QStringLiteral("precofilial.") + QLatin1String(c), QStringLiteral("produto.") + QLatin1String(c),
              Qt::CaseInsensitive);
  return r;
}

// Gives the item's value after discounts and, in mode "C", adds the IPI to it. With price 100,
// discount 10, quantity 2, no percentage and IPI 10, v is 180. Mode "C" gives 198 when the
// discount reduces the base ("S": 180 + 10 * 2 * 90 / 100) and 200 when it does not. The result is
// not rounded.
double FValorBaseIpi(const QString& modo, const QString& descontoReduzBase, double aliquotaIpi, double percDesconto,
                     double valorDesconto, double preco, double quantidade)
{
  const double v = (preco - valorDesconto) * quantidade * (1 - percDesconto / 100);
  if (modo != QLatin1String("C")) return v;
  const double p = descontoReduzBase == QLatin1String("S") ? preco - valorDesconto : preco;
  return v + aliquotaIpi * quantidade * p / 100;
}

// For tipoFiscal "1" the IPI joins the ICMS base, calculated on the price before discounts. With
// price 100, discount 10, quantity 2, IPI 10, ICMS 18 and the full base (100), the base is 180 +
// 20 = 200 and the result 36; for other types it is 180 and 32.4. The result is not rounded.
double FValorIcmsItem(const QString& tipoFiscal, double percBaseIcms, double aliquotaIcms, double aliquotaIpi,
                      double percDesconto, double valorDesconto, double preco, double quantidade)
{
  const double v = (1 - percDesconto / 100) * (preco - valorDesconto) * quantidade;
  const double base = tipoFiscal == QLatin1String("1") ? v + aliquotaIpi / 100 * preco * quantidade : v;
  return percBaseIcms / 100 * base * aliquotaIcms / 100;
}
