/*
 * Loads, checks and saves the general parameters, which are spread over single-row tables, PARADIV
 * keys and a few per-branch or per-user records. Loading fills one TParametrosGerais; saving takes
 * that structure edited, together with the values from before the edit, which decide several log
 * entries. Columns that may be missing from a database are looked up first, so they are neither
 * read nor written there. A save checks everything, installs the local stock objects if needed,
 * and then writes all tables in one transaction confirmed at the very end. Callbacks in the
 * context supply warnings, questions and the saving of the controlled fields.
 */
#include "registers/parametros/UParametrosGeraisGravacao.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/sessao/UCadusuaDao.h"
#include "core/sessao/ULogBO.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "params/ULocalizacaoProdutosBO.h"
#include "params/UParametrosBO.h"
#include "registers/fiscal/UParceiroTributario.h"
#include "registers/parametros/UParametrosGeraisRegras.h"
#include <QDateTime>
#include <QTime>

namespace {

QString pgg_sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// A PARADIV key as stored: the text and number columns of its row.
struct TpggParaDiv {
  // The defaults stand for a missing key: empty text, zeros and existe false. Callers that test
  // for 1 or "S" therefore treat a key never saved as switched off.
  QString texto;
  int inteiro = 0;
  double flutuante = 0;
  bool existe = false;
};

TpggParaDiv pgg_paraDiv(TConexaoBanco* cn, const QString& chave)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT CAMPOSTRING, CAMPOINTEGER, CAMPOFLOAT FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave);
  q.Open();
  TpggParaDiv r;
  if (q.IsEmpty()) return r;
  r.existe = true;
  r.texto = q.Fields(0).AsString();
  r.inteiro = q.Fields(1).AsInteger();
  r.flutuante = q.Fields(2).AsFloat();
  return r;
}

// A column missing from the map reads as an empty text here and as 0 in pgg_inteiro, so
// comparisons with "S" or 1 fail quietly on databases without that column.
QString pgg_texto(const QMap<QString, QVariant>& m, const char* coluna) { return m.value(QLatin1String(coluna)).toString(); }
int pgg_inteiro(const QMap<QString, QVariant>& m, const char* coluna) { return m.value(QLatin1String(coluna)).toInt(); }

} // namespace

// An unknown table gets an empty list, which makes FLerLinha return an empty map without running a
// query. Columns outside these lists, such as the passwords or the local branch, are read and
// added separately by the methods that need them.
const QStringList& TParametrosGeraisGravacao::colunas(const QString& tabela)
{
  // Built once, on the first call: 11 fixed names, CAMPOLIVRECLIE1 to 10, CAMPOLIVREPROD1 to 4 and
  // 13 more, 38 in all.
  static const QStringList paracad = [] {
    QStringList c = {QStringLiteral("BLOQCLIDEBITO"), QStringLiteral("USARLOG"), QStringLiteral("AUDITORIACANCELAMENTO"),
                     QStringLiteral("USAINTEGRACAOCOMCATALOGODIGITAL"), QStringLiteral("CONFIGIMPRESSORAPORFILIAL"),
                     QStringLiteral("ICMSPORREGIAO"), QStringLiteral("BLOQCLIAOCADASTRAR"),
                     QStringLiteral("MODELOLEITORDIGITAL"), QStringLiteral("CLIENTEUTILIZAENDERECOUNICO"),
                     QStringLiteral("CAMPOLIVREFORN1"), QStringLiteral("CAMPOLIVREFORN2")};
    for (int i = 1; i <= 10; ++i) c << QStringLiteral("CAMPOLIVRECLIE%1").arg(i);
    for (int i = 1; i <= 4; ++i) c << QStringLiteral("CAMPOLIVREPROD%1").arg(i);
    c << QStringLiteral("ANOBASE") << QStringLiteral("BLOQCGCINVCLI") << QStringLiteral("BLOQIEINVCLI")
      << QStringLiteral("BLOQCGCINVFOR") << QStringLiteral("BLOQIEINVFOR") << QStringLiteral("BLOQCGCINVTRN")
      << QStringLiteral("BLOQIEINVTRN") << QStringLiteral("GERARECEBEREMPRESTIMO") << QStringLiteral("HABILITAECOMMERCE")
      << QStringLiteral("BLOQALTCNPJCPFCLIENTE") << QStringLiteral("PRECOECOMMERCE") << QStringLiteral("BUSCACEPBRASILAPI")
      << QStringLiteral("BLOQLOGINDATASUPSERV");
    return c;
  }();
  static const QStringList paratlm = {
    QStringLiteral("CONTESTOQUELOCAL"), QStringLiteral("USARCREDITOTODASFILIAIS"), QStringLiteral("BLOQUEIACEPNAOCADASTRADO"),
    QStringLiteral("BIOCONSULTACADCLI"), QStringLiteral("BIOLIBERAFATCLI"), QStringLiteral("USARCREDITOTODASFILIAISFORNECE"),
    QStringLiteral("UTILIZA_QUANTIDADE_ADICIONAL")};
  static const QStringList parafat = {QStringLiteral("BLOQUEIACPFCGC"), QStringLiteral("CONTROLELOTE"),
                                      QStringLiteral("CONTROLESERIE"), QStringLiteral("UTILIZAPRECOPROMOCAOPDA"),
                                      QStringLiteral("UTILIZACONTROLEENTREGA"), QStringLiteral("CONTROLEACOUGUE")};
  static const QStringList nenhuma;
  if (tabela == QLatin1String("PARACAD")) return paracad;
  if (tabela == QLatin1String("PARATLM")) return paratlm;
  if (tabela == QLatin1String("PARAFAT")) return parafat;
  return nenhuma;
}

// Only updates: a company with no PARAMSPED row stays without one, and a database without the
// column is left alone. It opens no transaction of its own.
void TParametrosGeraisGravacao::PLigarDetalhamentoGrade(const QString& filial) const
{
  if (!FTemColuna(QStringLiteral("PARAMSPED"), QStringLiteral("SPEDDETALHAMENTODEGRADE"))) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE PARAMSPED SET SPEDDETALHAMENTODEGRADE = :PPARAM WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName(QStringLiteral("PPARAM")).setAsString(QStringLiteral("S"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial.trimmed());
  q.ExecSQL();
}

bool TParametrosGeraisGravacao::FTemColuna(const QString& tabela, const QString& coluna) const
{
  return TFuncoesBD::FExisteCampo(m_conexao, tabela, coluna);
}

QMap<QString, QVariant> TParametrosGeraisGravacao::FLerLinha(const QString& tabela) const
{
  QStringList presentes;
  // Naming a missing column would make the whole SELECT fail, so only those found in the database
  // go into it.
  for (const QString& c : colunas(tabela))
    if (FTemColuna(tabela, c)) presentes << c;
  QMap<QString, QVariant> r;
  if (presentes.isEmpty()) return r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 ") + presentes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela);
  q.Open();
  // With an empty table each present column still gets a key, holding an invalid value. A key in
  // the map thus means "the column exists", which PGravar relies on for BLOQLOGINDATASUPSERV.
  for (const QString& c : presentes) r[c] = q.IsEmpty() ? QVariant() : q.FieldByName(c).Value();
  return r;
}

// Tries an UPDATE and inserts only when it touched no row. The UPDATE has no WHERE, so this suits
// tables that hold a single row. Only the columns in the map are written; leaving a key out keeps
// its stored value. Keys go into the SQL as column names and must exist in the table, while values
// are bound.
void TParametrosGeraisGravacao::PGravarLinha(const QString& tabela, const QMap<QString, QVariant>& valores) const
{
  if (valores.isEmpty()) return;
  QStringList sets, nomes, params;
  int i = 0;
  // QMap iterates in key order, so position n names the same column here and in liga. For keys A
  // and B the UPDATE reads "A = :P0, B = :P1" and the INSERT lists A, B with :P0, :P1.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i) {
    sets << it.key() + QStringLiteral(" = :P%1").arg(i);
    nomes << it.key();
    params << QStringLiteral(":P%1").arg(i);
  }
  TConsulta q(m_conexao);
  auto liga = [&] {
    int n = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++n) q.ParamByName(QStringLiteral("P%1").arg(n)).setValue(it.value());
  };
  q.setSQL(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")));
  liga();
  q.ExecSQL();
  if (q.RowsAffected() > 0) return;
  q.setSQL(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QStringLiteral(")"));
  // The SQL text has been replaced, so the values are bound again for the INSERT.
  liga();
  q.ExecSQL();
}

// Reads the stored state into the structure that PGravar later receives, both edited and as the
// "before" copy. Flags are normalised on the way, so anything other than the expected 1 or "S"
// counts as off, and options that depend on another are read only while that one is on.
TParametrosGerais TParametrosGeraisGravacao::FCarregar(const TContextoParametrosGerais& ctx) const
{
  TParametrosGerais p;
  p.paracad = FLerLinha(QStringLiteral("PARACAD"));
  p.paratlm = FLerLinha(QStringLiteral("PARATLM"));
  p.parafat = FLerLinha(QStringLiteral("PARAFAT"));
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 ACESSOFILIALLOCAL, FILIALLOCAL FROM PARACAD"));
  q.Open();
  if (!q.IsEmpty()) {
    p.acessoFilialLocal = q.Fields(0).AsInteger() != 0;
    p.filialLocal = q.Fields(1).AsString();
  }
  q.setSQL(QStringLiteral("SELECT FIRST 1 CONTASPORFILIAL FROM PARACTB"));
  q.Open();
  // No row, a null or any other letter all become "N", so the result is only ever "S" or "N".
  p.contasPorFilial = q.IsEmpty() ? QStringLiteral("N") : pgg_sn(q.Fields(0).AsString() == QLatin1String("S"));
  q.setSQL(QStringLiteral("Select ConsideraDescontoIPI From ParaNf "));
  q.Open();
  p.consideraDescontoIpi = q.IsEmpty() ? QStringLiteral("N") : pgg_sn(q.Fields(0).AsString() == QLatin1String("S"));

  p.emiteNfVeiculo = pgg_paraDiv(m_conexao, QStringLiteral("EMITENFVEICULO")).inteiro == 1 ? 1 : 0;
  // The product groups are fetched only while the vehicle note is on; otherwise the list stays
  // empty.
  if (p.emiteNfVeiculo) p.gruposVeiculo = pgg_paraDiv(m_conexao, QStringLiteral("EMITENFVEICULOGRUPO")).texto;
  p.mostraProfissional = pgg_paraDiv(m_conexao, QStringLiteral("MOSTRAPROFISSIONAL")).texto == QLatin1String("S")
                           ? QStringLiteral("S") : QStringLiteral("N");
  p.valorPtBonus = pgg_paraDiv(m_conexao, QStringLiteral("VALORPTBONUS")).flutuante;
  // The commission type depends on the professional being shown; without it the type is 0,
  // whatever PARADIV holds.
  p.tipoComissao = p.mostraProfissional == QLatin1String("S")
                     ? pgg_paraDiv(m_conexao, QStringLiteral("TIPOCOMISSAOPROFISSIONAL")).inteiro : 0;
  // Stored permission alone is not enough: CONTROLEACOUGUE must also be "S" in the PARAFAT row
  // read above, so that row has to be loaded first.
  p.permiteAlterarItemABaixar = pgg_texto(p.parafat, "CONTROLEACOUGUE") == QLatin1String("S") &&
                                pgg_paraDiv(m_conexao, QStringLiteral("PERMITEALTERARITEMABAIXAR")).inteiro == 1;
  p.utilizaComplemento = pgg_paraDiv(m_conexao, QStringLiteral("UTILIZACOMPLEMENTOLOTESERIE")).inteiro == 1 ? 1 : 0;
  // While the complement is off the period shows 30 days, the same value PGravar stores in that
  // case.
  p.diasComplemento = p.utilizaComplemento ? pgg_paraDiv(m_conexao, QStringLiteral("DIASCONSULTACOMPLEMENTOLOTESERIE")).inteiro : 30;
  p.utilizaConversorTintas = pgg_paraDiv(m_conexao, QStringLiteral("UTILIZACONVERSORTINTAS")).inteiro == 1 ? 1 : 0;

  auto parceiro = TParceiroTributarioDao(m_conexao).BuscarPorEmpresa(ctx.filial);
  p.parceiro = parceiro->Codigo_Parceiro_Tributario;
  p.codOperParceiro = parceiro->CodOper;

  q.setSQL(QStringLiteral("SELECT USUARIO, PERMISSAOLISTACLIENTES FROM CADUSUA ORDER BY USUARIO"));
  q.Open();
  for (; !q.Eof(); q.Next()) p.permissaoListaClientes.append({q.Fields(0).AsString(), q.Fields(1).AsInteger() == 1});

  // The column is checked before the query names it; without it the junction keeps the structure's
  // defaults.
  if (FTemColuna(QStringLiteral("PARATLM"), QStringLiteral("CONCATENAR_PRODUTO_GRADE"))) {
    q.setSQL(QStringLiteral("SELECT FIRST 1 CONCATENAR_PRODUTO_GRADE, DATA_CONCATENAR_PRODUTO_GRADE FROM PARATLM"));
    q.Open();
    if (!q.IsEmpty()) {
      p.juncao = q.Fields(0).AsInteger() > 0;
      const QDate d = q.Fields(1).AsDateTime().date();
      // FDataZero stands for "no date": PGravar stores it when the date is invalid, and here only
      // a later date, with the junction on, is taken back.
      if (p.juncao && d.isValid() && d > ParametrosGerais::FDataZero()) p.dataJuncao = d;
    }
  }
  const QString m = ctx.modulo;
  // Offered only in these three modules and only if the column exists. PGravar uses the same flag
  // to decide whether it may write the column at all.
  p.multiplasOferecida = (m == QLatin1String("FAT") || m == QLatin1String("LIT") || m == QLatin1String("ERP")) &&
                         FTemColuna(QStringLiteral("PARATLM"), QStringLiteral("MULTIPLASLOCALIZACOESPRODUTO"));
  if (p.multiplasOferecida) {
    q.setSQL(QStringLiteral("SELECT FIRST 1 MULTIPLASLOCALIZACOESPRODUTO FROM PARATLM"));
    q.Open();
    p.multiplas = !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
  }
  return p;
}

// Compares what was typed with the stored password of the chosen kind and returns a refusal with
// the tab and control to focus, or nothing when it may go on. The decision itself is made by
// FDecideSenha; every outcome except Recusar passes.
std::optional<TRecusaParametros> TParametrosGeraisGravacao::FVerificarSenha(bool ecf, const QString& digitada,
                                                                           const QString& confirmacao, bool soVazia) const
{
  TConsulta q(m_conexao);
  q.setSQL(ecf ? QStringLiteral("SELECT FIRST 1 SENHALIBECF FROM PARACAD") : QStringLiteral("SELECT FIRST 1 SENHALIB FROM PARACAD"));
  q.Open();
  const QString armazenada = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  const QString vazia = ecf ? QStringLiteral("A senha não pode ficar em Branco.") : QStringLiteral("A senha não pode ficar em Branco !");
  // With soVazia only the blank case is of interest, so any typed text passes without being
  // compared with its confirmation.
  if (soVazia && !digitada.isEmpty()) return std::nullopt;
  const auto d = ParametrosGerais::FDecideSenha(armazenada, digitada, confirmacao, vazia);
  if (d.acao != ParametrosGerais::TDecisaoSenha::Recusar) return std::nullopt;
  return TRecusaParametros{d.mensagem, QStringLiteral("Movimentações"),
                           ecf ? QStringLiteral("edtSenhaLibEcf") : QStringLiteral("edtSenhaLib"), d.limparCampos};
}

// Counts orders, not items: an order with three pending lot products adds one, because the items
// are tested inside EXISTS. An item is pending when its product is active and lot-controlled and
// no LOTEMOVBAIXA row matches it.
int TParametrosGeraisGravacao::FComplementosLotePendentes(const QDate& hoje) const
{
  try {
    int dias = pgg_paraDiv(m_conexao, QStringLiteral("DIASCONSULTACOMPLEMENTOLOTESERIE")).inteiro;
    // A missing key reads as 0 and gets the default period of 30 days.
    if (dias == 0) dias = 30;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "SELECT COUNT(*) FROM PEDIDOC C\n"
      "WHERE C.TIPOPEDIDO = '55'\n"
      "  AND COALESCE(C.FATURADO, '') <> 'X'\n"
      "  AND COALESCE(C.TIPODAV, '') <> 'O'\n"
      "  AND C.DATAPEDIDO >= :PINICIO AND C.DATAPEDIDO < :PAMANHA\n"
      "  AND EXISTS (SELECT 1 FROM PEDIDOI I\n"
      "              JOIN PRODUTO P ON P.CODPROD = I.CODPROD\n"
      "              WHERE I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO AND I.CODPEDIDO = C.CODPEDIDO\n"
      "                AND P.ATIVO = 'S' AND P.CONTROLELOTE = 'S'\n"
      "                AND NOT EXISTS (SELECT 1 FROM LOTEMOVBAIXA L\n"
      "                                WHERE L.CODEMPRESA = I.CODEMPRESA AND L.DOCUMENTO = I.CODPEDIDO\n"
      "                                  AND L.CODPROD = I.CODPROD AND L.TIPOMOV = I.TIPOPEDIDO))"));
    // The range is closed at the start and open at the end. With hoje on 31 July and 30 days, it
    // runs from 1 July 00:00 up to, but not including, 1 August 00:00.
    q.ParamByName(QStringLiteral("PINICIO")).setAsDateTime(QDateTime(hoje.addDays(-dias), QTime(0, 0)));
    // Orders carry the time of day: the whole of today counts.
    q.ParamByName(QStringLiteral("PAMANHA")).setAsDateTime(QDateTime(hoje.addDays(1), QTime(0, 0)));
    q.Open();
    return q.Fields(0).AsInteger();
  } catch (const EErro& e) {
    // The error is raised again with a text that says which check failed, keeping the database
    // message after it.
    throw EErro(QStringLiteral("Houve um erro ao verificar se existem itens com informação de complemento de lote pendente.\r") +
                e.mensagem());
  }
}

// Stops at the first refusal, so the user is shown one problem at a time, in this order. It
// changes nothing, and PGravar calls it again before touching the database.
std::optional<TRecusaParametros> TParametrosGeraisGravacao::FVerificar(const TParametrosGerais& p) const
{
  const QString movimentacoes = QStringLiteral("Movimentações");
  if (auto r = FVerificarSenha(false, p.senhaLib, p.confirmaSenhaLib, false)) return r;
  if (auto r = FVerificarSenha(true, p.senhaLibEcf, p.confirmaSenhaLibEcf, false)) return r;
  // The period matters only while the complement is on; an out-of-range value left in a
  // switched-off field does not block the save.
  if (p.utilizaComplemento) {
    const QString e = ParametrosGerais::FErroDiasComplemento(p.diasComplemento);
    if (!e.isEmpty()) return TRecusaParametros{e, movimentacoes, QStringLiteral("edtDiasComplemento")};
  }
  // Partner 0 needs no sale operation; from 1 upwards a blank one, even if only spaces, is
  // refused.
  if (p.parceiro >= 1 && p.codOperParceiro.trimmed().isEmpty())
    return TRecusaParametros{QStringLiteral("Operação de venda padrão não pode ficar em branco."),
                             QStringLiteral("Cadastrais (Cont.)"), QStringLiteral("cbxOperacaoPadrao")};
  if (p.emiteNfVeiculo && p.gruposVeiculo.trimmed().isEmpty())
    return TRecusaParametros{QStringLiteral("Informe os grupos que identificarão os produtos para nota de veículos."),
                             QStringLiteral("Cadastrais (Cont.)"), QStringLiteral("btnEscolherGrupos")};
  // The branch is required only if the option is both enabled on the screen and checked, as
  // PGravar writes it only when enabled.
  if (p.acessoFilialLocalHabilitado && p.acessoFilialLocal && p.filialLocal.trimmed().isEmpty())
    return TRecusaParametros{QStringLiteral("Filial não pode ficar em branco."), QStringLiteral("Cadastrais (Cont.)"),
                             QStringLiteral("edtFilialLocal")};
  return std::nullopt;
}

// Writes the whole set of parameters. The order matters: checks, then the installation of the
// stock objects, then the transaction with all the tables. p may be altered, since a failed
// installation clears CONTESTOQUELOCAL in it; antes serves only to detect changes worth logging.
void TParametrosGeraisGravacao::PGravar(TParametrosGerais& p, const TParametrosGerais& antes,
                                        const TContextoParametrosGerais& ctx) const
{
  // A refusal becomes an exception before anything is written.
  if (auto r = FVerificar(p)) throw EErro(r->mensagem);

  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CONTESTOQUELOCAL FROM PARATLM"));
  q.Open();
  // Whether local stock is being switched on is judged by the row in the database now, not by
  // antes.
  const bool estoqueLocalGravado = !q.IsEmpty() && q.Fields(0).AsInteger() != 0;
  bool estoqueLocal = pgg_inteiro(p.paratlm, "CONTESTOQUELOCAL") != 0;
  // The objects first, in transactions of their own: installing them again is harmless.
  if (!estoqueLocalGravado && estoqueLocal) {
    try {
      // The context may supply its own installer; without one the standard routine runs.
      if (ctx.instalarEstoqueLocal) ctx.instalarEstoqueLocal(m_conexao);
      else PConfiguraEstoqueLocal(m_conexao);
    } catch (const EErro& e) {
      if (ctx.aviso)
        ctx.aviso(QStringLiteral("Houve uma falha ao atualizar o banco para controlar estoque por local.\rO parâmeto "
                                 "\"Controlar estoque por local\" será desmarcado. Em caso de dúvidas, \rentre em contato "
                                 "imediatamente com o suporte.\r\rMotivo da Falha: ") +
                  e.mensagem());
      // Both must be cleared: the map value is what PARATLM receives, while the local variable
      // decides below whether product locations are erased and lot and serial control switched
      // off.
      estoqueLocal = false;
      p.paratlm[QStringLiteral("CONTESTOQUELOCAL")] = 0;
    }
  }

  TTransacao t(m_conexao);
  // The product locations are cleared under a savepoint of the save: a
  // failure there is reported, undone alone, and the parameters are saved
  // all the same.
  if (p.estoqueLocalHabilitado && !estoqueLocalGravado && estoqueLocal) {
    // Set before the try, so a failure to create the savepoint aborts the save instead of leading
    // to a rollback to a savepoint that does not exist.
    q.setSQL(QStringLiteral("SAVEPOINT LIMPA_LOCAIS_PRODUTO"));
    q.ExecSQL();
    try {
      q.setSQL(QStringLiteral("UPDATE PRODUTO SET CODLOCAL = ''"));
      q.ExecSQL();
      q.setSQL(QStringLiteral("UPDATE COMPPROD SET CODLOCAL = ''"));
      q.ExecSQL();
    } catch (const EErro& e) {
      // Takes back both updates: if COMPPROD fails, the locations already erased in PRODUTO return
      // as well.
      q.setSQL(QStringLiteral("ROLLBACK TO SAVEPOINT LIMPA_LOCAIS_PRODUTO"));
      q.ExecSQL();
      if (ctx.aviso) ctx.aviso(QStringLiteral("Ocorreu um erro durante a atualização da tabela produto.\r") + e.mensagem());
    }
  }

  // PARACAD.
  QMap<QString, QVariant> paracad = p.paracad;
  // Only switching on is logged: 0 to 1 writes an entry, while 1 to 1 and 1 to 0 do not.
  if (pgg_inteiro(antes.paracad, "AUDITORIACANCELAMENTO") != 1 && pgg_inteiro(paracad, "AUDITORIACANCELAMENTO") == 1)
    PGravaMovLog(QStringLiteral("PARACAD"), QStringLiteral("1"), QStringLiteral("A"),
                 QStringLiteral("Ativou parâmetro \"Usa auditoria em cancelamento de Vendas\""), m_conexao);
  // An empty password field means "keep the current one": its key is left out, so the UPDATE does
  // not mention the column.
  if (!p.senhaLib.isEmpty()) paracad[QStringLiteral("SENHALIB")] = p.senhaLib;
  if (!p.senhaLibEcf.isEmpty()) paracad[QStringLiteral("SENHALIBECF")] = p.senhaLibEcf;
  if (p.acessoFilialLocalHabilitado) {
    paracad[QStringLiteral("ACESSOFILIALLOCAL")] = p.acessoFilialLocal ? 1 : 0;
    // Unchecking the option leaves the last FILIALLOCAL stored.
    if (p.acessoFilialLocal) paracad[QStringLiteral("FILIALLOCAL")] = p.filialLocal;
  }
  const QString bloqLogin = pgg_texto(paracad, "BLOQLOGINDATASUPSERV") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
  // The key is present only if the column exists, so older databases skip both the log and the
  // write. Both sides are reduced to "S" or "N" before comparing, so a change from null to "N" is
  // not logged.
  if (paracad.contains(QStringLiteral("BLOQLOGINDATASUPSERV"))) {
    const QString anterior = pgg_texto(antes.paracad, "BLOQLOGINDATASUPSERV") == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    if (anterior != bloqLogin)
      PGravaMovLog(QStringLiteral("PARACAD"), QStringLiteral("BLOQLOGINDATASUPSERV"), QStringLiteral("A"),
                   ctx.usuario + QStringLiteral(" alterou o parâmetro 'Bloquear data de login superior a data do sistema' ") +
                     QStringLiteral("para ") + bloqLogin + QStringLiteral("."),
                   m_conexao);
    paracad[QStringLiteral("BLOQLOGINDATASUPSERV")] = bloqLogin;
  }
  PGravarLinha(QStringLiteral("PARACAD"), paracad);

  // PARATLM.
  QMap<QString, QVariant> paratlm = p.paratlm;
  // These columns are absent from colunas(), so they are checked here and added to the map by
  // hand.
  const bool temJuncao = FTemColuna(QStringLiteral("PARATLM"), QStringLiteral("CONCATENAR_PRODUTO_GRADE"));
  const bool juncaoComData =
    temJuncao && p.juncao && p.dataJuncao.isValid() && p.dataJuncao > ParametrosGerais::FDataZero();
  if (temJuncao) {
    paratlm[QStringLiteral("CONCATENAR_PRODUTO_GRADE")] = p.juncao ? 1 : 0;
    if (FTemColuna(QStringLiteral("PARATLM"), QStringLiteral("DATA_CONCATENAR_PRODUTO_GRADE")))
      paratlm[QStringLiteral("DATA_CONCATENAR_PRODUTO_GRADE")] =
        QDateTime(p.dataJuncao.isValid() ? p.dataJuncao : ParametrosGerais::FDataZero(), QTime(0, 0));
    // Every save while the junction is on with its date names the user.
    if (juncaoComData)
      PGravaMovLog(QStringLiteral("PARATLM"), {}, QStringLiteral("I"),
                   QStringLiteral("Usuário que marcou o parâmetro para a junção de produto e grade na geração de códigos e "
                                  "descrições de documentos fiscais: *") +
                     ctx.usuario + QStringLiteral("*."),
                   m_conexao);
  }
  bool desativarLocalizacoes = false;
  // A module that never offers the option leaves the suite-wide setting as it is.
  if (p.multiplasOferecida) {
    // The log and the question below depend on multiplasHabilitada too; the value itself is saved
    // whenever the option is offered.
    paratlm[QStringLiteral("MULTIPLASLOCALIZACOESPRODUTO")] = p.multiplas ? 1 : 0;
    if (p.multiplas && p.multiplasHabilitada) {
      PGravaMovLog(QStringLiteral("PARATLM"), {}, QStringLiteral("I"),
                   QStringLiteral("Usuário que fez a mudança para múltiplas localizações por produto: *") + ctx.usuario +
                     QStringLiteral("*."),
                   m_conexao);
      // Without a question callback the answer counts as no, and the locations stay as they are.
      // The answer is kept until the PARATLM row has been written.
      desativarLocalizacoes =
        ctx.pergunta && ctx.pergunta(QStringLiteral("Deseja desativar todas as localizações cadastradas e desassociar os "
                                                    "produtos destas localizações?"));
    }
  }
  PGravarLinha(QStringLiteral("PARATLM"), paratlm);
  if (desativarLocalizacoes) {
    TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(false);
    TProdutoDaoImpl(m_conexao).LimparLocalizacaoProdutos();
  }

  // PARAFAT.
  QMap<QString, QVariant> parafat = p.parafat;
  // Local stock excludes lot and serial control, so both are forced to "N" whatever the screen
  // sent. After a failed installation estoqueLocal is false and the user's choices are kept.
  if (estoqueLocal) {
    parafat[QStringLiteral("CONTROLELOTE")] = QStringLiteral("N");
    parafat[QStringLiteral("CONTROLESERIE")] = QStringLiteral("N");
  }
  PGravarLinha(QStringLiteral("PARAFAT"), parafat);

  TParametrosBO* par = TParametrosBO::get(m_conexao);
  par->setParaDiv(QStringLiteral("UTILIZACOMPLEMENTOLOTESERIE"), QStringLiteral("I"), p.utilizaComplemento ? 1 : 0, m_conexao);
  // Switching the complement off resets the period to 30, so a custom number of days is not
  // remembered.
  par->setParaDiv(QStringLiteral("DIASCONSULTACOMPLEMENTOLOTESERIE"), QStringLiteral("I"),
                  p.utilizaComplemento ? p.diasComplemento : 30, m_conexao);
  par->setParaDiv(QStringLiteral("PERMITEALTERARITEMABAIXAR"), QStringLiteral("I"), p.permiteAlterarItemABaixar ? 1 : 0, m_conexao);
  par->setParaDiv(QStringLiteral("EMITENFVEICULO"), QStringLiteral("I"), p.emiteNfVeiculo ? 1 : 0, m_conexao);
  par->setParaDiv(QStringLiteral("EMITENFVEICULOGRUPO"), QStringLiteral("S"), p.gruposVeiculo, m_conexao);

  const auto habilitou = [](bool v) { return v ? QStringLiteral("Habilitou") : QStringLiteral("Desabilitou"); };
  // Compared as booleans, so only a real switch between on and off is logged.
  if (bool(p.permiteAlterarItemABaixar) != bool(antes.permiteAlterarItemABaixar))
    PGravaMovLog(QStringLiteral("PARADIV"), QStringLiteral("PARAMETRO_PERMITEALTERARITEMABAIXAR"), QStringLiteral("A"),
                 habilitou(p.permiteAlterarItemABaixar) +
                   QStringLiteral(" o parâmetro \"Permitir alterar item a baixar (Controle de açougue)\"."),
                 m_conexao);
  const bool acougue = pgg_texto(p.parafat, "CONTROLEACOUGUE") == QLatin1String("S");
  if (acougue != (pgg_texto(antes.parafat, "CONTROLEACOUGUE") == QLatin1String("S")))
    TLogBO::get()->registrarLog(QStringLiteral("PARAFAT"), QStringLiteral("USA_CONTROLE_ACOUGUE"), 2,
                                habilitou(acougue) + QStringLiteral(" o parâmetro \"Usa Controle de Açougue\"."));
  if (bool(p.utilizaComplemento) != bool(antes.utilizaComplemento)) {
    try {
      TConsulta log(m_conexao);
      const QDateTime agora = QDateTime::currentDateTime();
      const QString texto = QStringLiteral("Parâmetro de utilização de complementos de lotes");
      PGravaMovLogSql(QStringLiteral("PARADIV"),
                      agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ") +
                        agora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" ") + ctx.usuario,
                      p.utilizaComplemento ? QStringLiteral("M") : QStringLiteral("D"),
                      texto + (p.utilizaComplemento ? QStringLiteral(" ativado.") : QStringLiteral(" desativado.")), log);
    } catch (const EErro& e) {
      // Raised again with a clearer text; it leaves PGravar before confirmar(), so a failure in
      // this log stops the whole save.
      throw EErro(QStringLiteral("Houve um erro ao gravar o log de complementos de lote.\r") + e.mensagem());
    }
  }
  par->setParaDiv(QStringLiteral("MOSTRAPROFISSIONAL"), QStringLiteral("S"), p.mostraProfissional, m_conexao);
  par->setParaDiv(QStringLiteral("VALORPTBONUS"), QStringLiteral("F"), p.valorPtBonus, m_conexao);
  par->setParaDiv(QStringLiteral("TIPOCOMISSAOPROFISSIONAL"), QStringLiteral("I"), p.tipoComissao, m_conexao);

  // Goes one way: a positive value sets DANFEPAISAGEM to "S" for this branch, and returning to 0
  // does not undo it. COALESCE lets rows with a null be updated too.
  if (pgg_inteiro(p.paratlm, "UTILIZA_QUANTIDADE_ADICIONAL") > 0) {
    q.setSQL(QStringLiteral("UPDATE PARANFE SET DANFEPAISAGEM = 'S' WHERE CODEMPRESA = :PCODEMPRESA AND "
                            "COALESCE(DANFEPAISAGEM, '') <> 'S'"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(ctx.filial);
    q.ExecSQL();
  }

  {
    TParceiroTributarioDao dao(m_conexao);
    auto atual = dao.BuscarPorEmpresa(ctx.filial);
    TParceiroTributario novo;
    novo.CodEmpresa = ctx.filial;
    novo.CodOper = p.codOperParceiro.trimmed();
    novo.Codigo_Parceiro_Tributario = p.parceiro;
    // A blank CodEmpresa in the record found is taken to mean that the branch has none yet, so one
    // is inserted; otherwise it is altered.
    if (atual->CodEmpresa.isEmpty()) dao.Inserir(novo);
    else dao.Alterar(novo);
  }

  // Runs while the transaction is open, so writes made on this same connection are confirmed or
  // dropped with the rest.
  if (ctx.gravarControleCampos) ctx.gravarControleCampos();

  PGravarLinha(QStringLiteral("PARACTB"), {{QStringLiteral("CONTASPORFILIAL"), p.contasPorFilial}});

  {
    TCadusuaDao usuarios(m_conexao);
    // Every user in the list is granted or revoked on each save, whether or not the permission
    // changed.
    for (const auto& u : p.permissaoListaClientes) {
      if (u.second) usuarios.ConcedePermissaoListaClientes(u.first);
      else usuarios.RetiraPermissaoListaClientes(u.first);
    }
  }

  // Uses the value being saved, so the save that turns USARLOG on is logged and the one that turns
  // it off is not.
  if (pgg_texto(p.paracad, "USARLOG") == QLatin1String("S")) {
    PGravaMovLog(QStringLiteral("ParaCad"), {}, QStringLiteral("A"), {}, m_conexao);
    PGravaMovLog(QStringLiteral("ParaFat"), {}, QStringLiteral("A"), {}, m_conexao);
  }

  q.setSQL(QStringLiteral("Update ParaNf Set ConsideraDescontoIPI = :ConsideraDescontoIPI "));
  q.ParamByName(QStringLiteral("ConsideraDescontoIPI")).setAsString(p.consideraDescontoIpi == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
  q.ExecSQL();

  // Must stay last: an exception in any step above skips it, and the tables are not left half
  // saved.
  t.confirmar();
}
