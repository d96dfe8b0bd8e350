/*
 * Decides whether a bank return file may be processed. The opening checks look at the file and at
 * the length of its first record, then FValidaContaConvenio ties the file to a bank account of the
 * branch and writes that account into the run's TTituloRetorno. Refusals there are shown through
 * the context's callbacks and returned as 0 or false. The numeric field check throws
 * ERetornoBancario instead, which stops the reading of the file at once.
 */
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "core/bd/UConsulta.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QFileInfo>
#include <optional>

namespace {

// The file still where it was chosen and not processed before; false after
// the message.
bool arqArquivoDisponivel(TContextoRetorno& ctx)
{
  const QString& caminho = ctx.arquivo.Caminho();
  // With an empty path there is no file on disk to look for, and only the lines already held by
  // ctx.arquivo are checked.
  if (!caminho.isEmpty() && !QFileInfo(caminho).isFile()) {
    ctx.aviso(QStringLiteral("Arquivo não foi localizado no diretório: ") + caminho);
    return false;
  }
  // The marker is trimmed so that blanks around it in the constant don't prevent the match.
  if (ctx.arquivo.Linha(0).startsWith(kMarcaArquivoProcessado.trimmed())) {
    ctx.aviso(QStringLiteral("O arquivo indicado já foi processado anteriormente. Verificar."));
    return false;
  }
  return true;
}

// A whole number as a text holds it ("00123" is 123); none for other text.
std::optional<qlonglong> arqInteiro(const QString& texto)
{
  bool ok = false;
  const qlonglong v = texto.trimmed().toLongLong(&ok);
  return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

// Account "1234-5" becomes "12345", the form in which number and digit are joined from PARAMREM.
QString arqSemTraco(QString conta) { return conta.remove(QLatin1Char('-')); }

struct TLinhaParamRem {
  QString conta, digConta, agencia, digAgen, noConvenio, codBeneficiario, usaContaUnica;
};

// Whether a parameter row is the account or agreement of the file.
bool arqContaDoArquivo(const TLinhaParamRem& p, const TTituloRetorno& t, const QString& banco)
{
  // ContaConvenio may hold an agreement or an account depending on the bank, so it is tried
  // against each in turn and the first match is enough.
  const QString cc = t.ContaConvenio;
  if (!p.noConvenio.isEmpty() && p.noConvenio == cc) return true;
  // Compared as numbers, so leading zeros don't matter: "00123" matches "123". Text that is not a
  // number gives no value and simply fails this test.
  const auto conta = arqInteiro(p.conta), numero = arqInteiro(cc);
  if (conta && numero && *conta == *numero) return true;
  if (banco == QLatin1String("0748") && !p.codBeneficiario.isEmpty() && p.codBeneficiario == cc) return true;
  // Takes six characters from the second on: "1234567" is compared as "234567". The empty test
  // keeps a row without agreement from matching a short ContaConvenio.
  if (!p.noConvenio.isEmpty() && p.noConvenio == cc.mid(1, 6)) return true;
  // Bank 0422 names the agency and the account with their digits.
  if (banco == QLatin1String("0422") && p.agencia + p.digAgen == t.AgenciaArquivo &&
      (p.conta + p.digConta).rightJustified(9, QLatin1Char('0')) == cc)
    return true;
  return false;
}

} // namespace

// Returns the record length, 240 or 400, from which the caller can tell the layout; 0 means the
// user has already been told why not.
int FTamanhoRegistroRetorno(TContextoRetorno& ctx)
{
  if (!arqArquivoDisponivel(ctx)) return 0;
  const QString linha = ctx.arquivo.Linha(0);
  if (linha.size() == 240 || linha.size() == 400) return linha.size();
  ctx.aviso(QStringLiteral("Verificar o arquivo indicado: tamanho do registro encontrado - ") +
            QString::number(linha.trimmed().size()));
  return 0;
}

bool FDetalheTipo7(const TArquivoRetorno& arquivo)
{
  // Looks at the second line, the first after the header; the count is tested first so that a file
  // with only a header gives false.
  return arquivo.Quantidade() >= 2 && arquivo.Linha(1).startsWith(QLatin1Char('7'));
}

// For a caller that already knows its layout: any other length is refused, even one that
// FTamanhoRegistroRetorno would accept.
bool FAbreArquivoRetorno(TContextoRetorno& ctx, int tamanhoEsperado)
{
  if (!arqArquivoDisponivel(ctx)) return false;
  const QString linha = ctx.arquivo.Linha(0);
  if (linha.size() == tamanhoEsperado) return true;
  ctx.aviso(QStringLiteral("Verificar o arquivo indicado: erro no tamanho do registro encontrado - ") +
            QString::number(linha.trimmed().size()));
  return false;
}

// Works in two steps: the file's account is found among the branch's PARAMREM rows, and that row
// then leads to the account in CONTAS. CodBancoArquivo and ContaConvenio must already have been
// read from the file's header. The account fields of the title are set only on success.
bool FValidaContaConvenio(TContextoRetorno& ctx)
{
  TTituloRetorno& t = ctx.bo.Titulo();
  // Bank codes are compared with four digits, so a chosen "33" becomes "0033".
  const QString banco = ctx.codBanco.trimmed().rightJustified(4, QLatin1Char('0'));
  if (t.CodBancoArquivo != banco) {
    ctx.aviso(kMsgArquivoOutroBanco);
    return false;
  }

  // The branch's rows of the bank, matched here: an account that is not a
  // number never breaks the search, and every alternative stays within the
  // branch and the bank.
  TConsulta q(ctx.bo.Conexao());
  q.setSQL(QStringLiteral("SELECT CONTA, DIGCONTA, AGENCIA, DIGAGEN, NOCONVENIO, CODBENEFICIARIO, USACONTAUNICA "
                          "FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco "
                          "ORDER BY AGENCIA, CONTA"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.codEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(banco);
  std::optional<TLinhaParamRem> achada;
  // Stops at the first matching row; the ORDER BY makes that choice the same on every run.
  for (q.Open(); !q.Eof() && !achada; q.Next()) {
    const TLinhaParamRem p{lqCampo(q, "CONTA"),      lqCampo(q, "DIGCONTA"),        lqCampo(q, "AGENCIA"),
                           lqCampo(q, "DIGAGEN"),    lqCampo(q, "NOCONVENIO"),      lqCampo(q, "CODBENEFICIARIO"),
                           lqCampo(q, "USACONTAUNICA")};
    if (arqContaDoArquivo(p, t, banco)) achada = p;
  }
  if (!achada) {
    ctx.aviso(QStringLiteral("Atenção. A conta/convênio (") + t.ContaConvenio + QStringLiteral(") constante neste arquivo ") +
              QLatin1Char('\n') + QStringLiteral("não foi encontrada nos parâmetros de cobrança."));
    return false;
  }

  const TLinhaParamRem& p = *achada;
  // A row that uses the single account (USACONTAUNICA "S") has its account registered under the
  // company key "ZZ" instead of the branch.
  const QString chave = p.usaContaUnica == QLatin1String("S") ? QStringLiteral("ZZ") : ctx.codEmpresa;
  const QString agencia = (p.agencia + p.digAgen).trimmed();
  const QString conta = (p.conta + p.digConta).trimmed();

  struct TConta {
    QString empresa, agencia, conta;
  };
  // The accounts are kept in memory because the search below goes over them several times, from
  // the strictest test to the loosest.
  QList<TConta> contas;
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODAGEN, CONTA FROM CONTAS WHERE CODEMPRESA = :CodEmpresa AND "
                          "CODBANCO = :CodBanco ORDER BY CODAGEN, CONTA"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(chave);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(banco);
  for (q.Open(); !q.Eof(); q.Next())
    contas.append({lqCampo(q, "CODEMPRESA"), lqCampo(q, "CODAGEN"), lqCampo(q, "CONTA")});

  // Points into contas, so the list must not change while c is in use.
  const TConta* c = nullptr;
  const auto primeira = [&](const std::function<bool(const TConta&)>& teste) {
    for (const TConta& k : contas)
      if (teste(k)) return &k;
    return static_cast<const TConta*>(nullptr);
  };
  // Agency and account with their digits come first; the looser tests only run when this finds
  // nothing, otherwise an account of another agency could win.
  c = primeira([&](const TConta& k) { return k.agencia == agencia && k.conta == conta; });
  if (!c) c = primeira([&](const TConta& k) { return k.conta == p.conta; });
  if (!c && banco == QLatin1String("0422")) {
    const auto n = arqInteiro(p.conta);
    // The number loses its leading zeros and may stand anywhere in the account: "00123" is found
    // in "9123-4", read as "91234".
    if (n) c = primeira([&](const TConta& k) { return arqSemTraco(k.conta).contains(QString::number(*n)); });
  } else if (!c) {
    c = primeira([&](const TConta& k) { return arqSemTraco(k.conta) == conta; });
    // Every text contains an empty one, so without this test a blank CONTA would pick the first
    // account of the bank.
    if (!c && !p.conta.isEmpty())
      c = primeira([&](const TConta& k) { return arqSemTraco(k.conta).contains(p.conta); });
  }
  // An account registered without agency or number counts as not found.
  if (c && !c->agencia.isEmpty() && !c->conta.isEmpty()) {
    // The fee account starts out equal to the main one. The company comes from the account row, so
    // it is "ZZ" for a single account.
    t.EmpresaConta = t.EmpresaContaTarifa = c->empresa;
    t.NumeroConta = t.NumeroContaTarifa = c->conta;
    t.AgenciaConta = t.AgenciaContaTarifa = c->agencia;
    return true;
  }
  // A caller that wants to treat this refusal apart sets contaNaoLocalizada; otherwise it goes out
  // as an ordinary warning.
  const auto avisoConta = ctx.contaNaoLocalizada ? ctx.contaNaoLocalizada : ctx.aviso;
  avisoConta(QStringLiteral("A conta ") + conta + QStringLiteral(", o convênio ") + t.ContaConvenio +
            QStringLiteral(" e/ou a agência ") + agencia + QStringLiteral(" deste retorno não foram localizadas") +
            QLatin1Char('\n') + QStringLiteral("no cadastro de contas correntes da empresa/filial selecionada \"") +
            ctx.codEmpresa + QStringLiteral("\"."));
  return false;
}

// Accepts the field or throws with its line and columns. The message says that no title was
// processed, so the checks have to run over the file before the first title is handled.
void PConfereCampoRetorno(const QString& registro, int indice, const TCampoNumericoRetorno& campo)
{
  // A start column of 0 or less marks a field the layout doesn't have.
  if (campo.inicio <= 0) return;
  const QString texto = TArquivoRetorno::Campo(registro, campo.inicio, campo.fim);
  if (FCampoNumericoRetorno(texto)) return;
  throw ERetornoBancario(QStringLiteral("Arquivo de retorno recusado: na linha %1, o campo %2 (colunas %3 a %4) "
                                        "não é %5 (\"%6\"). Nenhum título do arquivo foi processado.")
                           .arg(indice + 1)
                           .arg(QString::fromUtf8(campo.nome))
                           .arg(campo.inicio)
                           .arg(campo.fim)
                           .arg(campo.data ? QStringLiteral("uma data") : QStringLiteral("um valor"), texto));
}
