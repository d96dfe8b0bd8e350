/*
 * Finalises an entry in one transaction: it locks the header row, recalculates PIS and COFINS,
 * updates the sale prices, writes the fiscal books and replaces the accounting postings. FFinaliza
 * runs these steps through executa and repeats them when another workstation wins the race for a
 * row. The key read from the locked row serves the books and the postings, so that read must come
 * first. The price update and the accounting generator are hooks shared by the whole process,
 * registered from outside. False means the header row was not found; other failures leave as
 * exceptions.
 */
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/mensagens/UMessageUtil.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include <optional>

namespace entmat {

namespace {

std::function<std::unique_ptr<IAtualizaPrecoVenda>()>& gf_fabricaPreco()
{
  // Being local to the function, the static is built on first use, so another unit may register
  // its factory during its own start-up.
  static std::function<std::unique_ptr<IAtualizaPrecoVenda>()> f;
  return f;
}

TGeradorContabilEntMat& gf_gerador()
{
  static TGeradorContabilEntMat g;
  return g;
}

// Another workstation held or changed the header row meanwhile.
bool gf_conflito(const EBancoDados& e)
{
  constexpr long kDeadlock = 335544336, kConflitoBloqueio = 335544345, kConflitoAtualizacao = 335544451;
  // The message text is the second way to recognise a conflict, for an error that carries none of
  // the three codes.
  return e.codigoGds() == kDeadlock || e.codigoGds() == kConflitoBloqueio || e.codigoGds() == kConflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

// Counts the first run too: after two repeats the third conflict goes to the caller.
constexpr int gf_kTentativas = 3;

} // namespace

const char* const kMsgNfEntrCNaoLocalizada = "Não localizou o registro do NfEntrC ao gravar Livros Fiscais!";

void PRegistraAtualizaPrecoVenda(std::function<std::unique_ptr<IAtualizaPrecoVenda>()> fabrica)
{
  // Registering an empty function brings back the null implementation.
  gf_fabricaPreco() = std::move(fabrica);
}

std::unique_ptr<IAtualizaPrecoVenda> FCriaAtualizaPrecoVenda()
{
  // A registered factory must return an object, because executa calls it without testing for null.
  if (gf_fabricaPreco()) return gf_fabricaPreco()();
  return std::make_unique<TAtualizaPrecoVendaNula>();
}

QString FMsgFalhaPrecoVenda(const QString& causa)
{
  return QString::fromUtf8("Não foi possível atualizar o preço de venda.\r\n") + causa +
         QString::fromUtf8("\r\nEntre em contato com o suporte técnico da ZIV Informática.");
}

void PRegistraGeradorContabilEntMat(TGeradorContabilEntMat gerador) { gf_gerador() = std::move(gerador); }

const TGeradorContabilEntMat& FGeradorContabilEntMat() { return gf_gerador(); }

void PExcluiContabilEntMat(TConexaoBanco* conexao, const TContabilEntMat& c)
{
  // Both deletes run in whatever transaction the connection has open and confirm nothing
  // themselves. Finding no rows is no error, so a first finalisation passes through here as well.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("DELETE FROM LANCCTB WHERE CODEMPRESA = :CodEmpresa AND CODDOCTO = :CodDocto "
                          "AND NUMORD = :NumOrd"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.filial);
  // LANCCTB is searched by the last nine characters of the note number, while the key built below
  // takes the number whole.
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(c.numeroNf.right(9));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(c.numOrd);
  q.ExecSQL();
  q.setSQL(QStringLiteral("DELETE FROM CONTABILIZACAOFUTURA WHERE CODEMPRESA = :CodEmpresa AND ORIGEMLANCAMENTO = '02' "
                          "AND CHAVE = :Chave AND NUMORD = :NumOrd"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.filial);
  q.ParamByName(QStringLiteral("Chave"))
    .setAsString(c.filial + QStringLiteral("$%$") + c.codFornec + QStringLiteral("$%$") + c.numeroNf +
                 QStringLiteral("$%$"));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(c.numOrd);
  q.ExecSQL();
}

bool TFinalizacaoEntMatBO::FFinaliza(const TPedidoFinalizacao& pedido)
{
  // Only a transaction of its own can be run again after losing the race.
  const bool propria = !m_conexao->emTransacao();
  for (int tentativa = 1;; ++tentativa) {
    try {
      return executa(pedido);
    } catch (const EBancoDados& e) {
      // The last test makes sure the failed attempt's transaction has really ended, as a repeat
      // inside it would join it instead of starting afresh. Errors that are not conflicts are not
      // repeated.
      if (!propria || tentativa >= gf_kTentativas || !gf_conflito(e) || m_conexao->emTransacao()) throw;
    }
  }
}

bool TFinalizacaoEntMatBO::executa(const TPedidoFinalizacao& p)
{
  // A transaction of its own, unless the caller holds one on the connection
  // (then the caller commits or rolls back everything).
  std::optional<TTransacao> t;
  if (!m_conexao->emTransacao()) t.emplace(m_conexao);
  // The header row first: a second workstation waits here.
  TContabilEntMat c;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, DT_EMISSAO, DT_ENTRADA FROM NFENTRCMAT "
                            "WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd WITH LOCK"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(p.filial);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(p.numOrd);
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QString::fromUtf8(kMsgNfEntrCNaoLocalizada));
      // Leaves before confirmar and before anything was written.
      return false;
    }
    c.filial = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed();
    c.codFornec = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
    c.numeroNf = q.FieldByName(QStringLiteral("NUMERONF")).AsString().trimmed();
    c.numOrd = q.FieldByName(QStringLiteral("NUMORD")).AsString().trimmed();
    const TCampo& emissao = q.FieldByName(QStringLiteral("DT_EMISSAO"));
    const TCampo& entrada = q.FieldByName(QStringLiteral("DT_ENTRADA"));
    // A null date becomes an invalid QDate, so the accounting generator has to test it.
    c.dtEmissao = emissao.IsNull() ? QDate() : emissao.AsDateTime().date();
    c.dtEntrada = entrada.IsNull() ? QDate() : entrada.AsDateTime().date();
    // The lock is taken on each row as it is fetched, so reading to the end locks every row that
    // matches. The values kept in c are those of the first.
    for (q.Next(); !q.Eof(); q.Next()) {
    }
  }
  c.codOper = p.codOper;
  c.usuario = p.usuario;
  c.dataSessao = p.dataSessao;

  PRecalculaPisCofinsItens(m_conexao, p.notaPisCofins);

  {
    std::unique_ptr<IAtualizaPrecoVenda> preco = FCriaAtualizaPrecoVenda();
    // The cause is wrapped in a message for the user and the error goes on, so a failed price
    // update stops the finalisation before the books are written.
    try {
      preco->PAtualiza(m_conexao, p.chavesNFe, p.filial, p.codOper);
    } catch (const EErro& e) {
      throw EErro(FMsgFalhaPrecoVenda(e.mensagem()));
    } catch (const std::exception& e) {
      throw EErro(FMsgFalhaPrecoVenda(QString::fromUtf8(e.what())));
    }
  }

  // Without books the header keeps the values it has, and the other steps still run.
  if (p.livros) {
    const TLivrosFiscais& l = *p.livros;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "UPDATE NFENTRCMAT SET ISENTOICM = :IsentoIcm, OUTRASICM = :OutrasIcm, ISENTOIPI = :IsentoIpi, "
      "OUTRASIPI = :OutrasIpi, OUTRASDIFERIDO = :OutrasDiferido, OUTRASSUSPENSO = :OutrasSuspenso, "
      "OUTRASST = :OutrasSt, OUTRASOUTRAS = :OutrasOutras, ISENTASNTRIBUT = :IsentasNTribut, "
      "ISENTASISENTAS = :IsentasIsentas, ISENTASPARCRED = :IsentasParcRed, BASEIPI = :BaseIpi, BASEICM = :BaseIcm, "
      "TOTALIPI = :TotalIpi, ENCFORANF = :EncForaNf WHERE CODEMPRESA = :CodEmpresa AND NUMORD = :NumOrd"));
    // Each name must match a parameter of the statement above. The two remainders and the
    // accounting values are not stored, as they only serve the check on screen.
    const std::pair<const char*, double> valores[] = {
      {"IsentoIcm", l.IsentoIcm},          {"OutrasIcm", l.OutrasIcm},         {"IsentoIpi", l.IsentoIPI},
      {"OutrasIpi", l.OutrasIPI},          {"OutrasDiferido", l.OutrasDiferido}, {"OutrasSuspenso", l.OutrasSuspenso},
      {"OutrasSt", l.OutrasST},            {"OutrasOutras", l.OutrasOutras},   {"IsentasNTribut", l.IsentoNTribut},
      {"IsentasIsentas", l.IsentasIsentas}, {"IsentasParcRed", l.ParcReduzido}, {"BaseIpi", l.BaseIPI},
      {"BaseIcm", l.BaseIcm},              {"TotalIpi", l.IPI},                {"EncForaNf", l.EncForaNf}};
    for (const auto& [nome, valor] : valores) q.ParamByName(QString::fromLatin1(nome)).setAsFloat(valor);
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.filial);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(c.numOrd);
    q.ExecSQL();
  }

  if (p.contabiliza) {
    // What an earlier finalisation (or another workstation's) posted goes first.
    PExcluiContabilEntMat(m_conexao, c);
    TConsulta op(m_conexao);
    op.setSQL(QStringLiteral("SELECT GERACTB FROM CDOPERC WHERE CODOPER = :CodOper"));
    op.ParamByName(QStringLiteral("CodOper")).setAsString(p.codOper);
    op.Open();
    // An unknown operation counts as one that does not generate accounting.
    const bool geraCtb = !op.IsEmpty() && op.Fields(0).AsString().trimmed() == QLatin1String("S");
    op.Close();
    // An accounting rule that cannot be posted has said why; the entry is
    // finalised all the same, with the rules written before it.
    if (geraCtb && FGeradorContabilEntMat()) FGeradorContabilEntMat()(m_conexao, c);
    if (!p.livros) PConfereFornec(m_conexao, p.filial, p.numOrd, p.codFornecTela);
  }
  // Comes last so that all the steps take effect together. When the caller holds the transaction t
  // is empty, and nothing is confirmed here.
  if (t) t->confirmar();
  return true;
}

} // namespace entmat
