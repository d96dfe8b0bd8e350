/*
 * Lays out one customer's data as text fragments and prints them through a text print engine.
 * FTrechosRelatorioCliente turns the data into an ordered list of fragments and touches neither
 * engine nor database; PImprimeRelatorioCliente applies the settings, fills the page header and
 * sends that list on. FDependentesCliente reads the dependants in the form the data holds them,
 * but the other two do not call it, so the list must be filled before printing.
 */
#include "parties/clientes/relatorio/URelatorioCliente.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDate>

namespace {
// The blank line of the report.
const QString kLinhaBrancaRelCli = QString(16, u' ');
} // namespace

QList<TTrechoRelatorioCliente> FTrechosRelatorioCliente(const TDadosRelatorioCliente& d)
{
  QList<TTrechoRelatorioCliente> r;
  // A fragment sent with `fim` false leaves its line open, so the next one lands on the same line
  // at its own column: "Cliente desde" at 2, then "Renovar em" at 40.
  auto linha = [&r](const QString& texto, int coluna = 2, bool fim = true) { r.append({texto, coluna, fim}); };
  auto branca = [&] { linha(kLinhaBrancaRelCli); };
  auto preenchido = [](const QString& t) { return !t.trimmed().isEmpty(); };

  linha(QStringLiteral("Código.....: ") + d.codigo);
  // A date field left blank holds only its separators: the printout shows nothing for it.
  auto data = [](const QString& t) { return FSomenteNumeros(t).isEmpty() ? QString() : t; };
  const bool nascimento = !data(d.dtNascimento).isEmpty();
  linha(QStringLiteral("Nome.......: ") + d.nome +
        (nascimento ? QStringLiteral("     Data Nascimento: ") + d.dtNascimento : QString()));
  linha(QStringLiteral("Tipo Pessoa: ") + d.tipoPessoa);
  linha(QStringLiteral("CNPJ/CPF.: ") + d.cgcCpf + QStringLiteral("     Insc. Est.: ") + d.inscEst);
  linha(QStringLiteral(" "));
  linha(QStringLiteral("Cliente desde....: ") + data(d.dtCadastro), 2, false);
  linha(QStringLiteral("Renovar em: ") + data(d.dtValCad), 40);
  linha(QStringLiteral("Limite de Crédito: ") + d.limiteCredito);
  branca();
  if (preenchido(d.nomeFantasia)) {
    linha(QStringLiteral("Nome Fantasia.: ") + d.nomeFantasia);
    branca();
  }
  linha(QStringLiteral("Endereço: ") + d.endereco + QStringLiteral("         CEP: ") + d.cep);
  // Column 12 puts the district under the street: the caption "Endereço: " takes 10 characters
  // from column 2. The same sum gives 24 (2 + 22) for the billing address and 23 (2 + 21) for the
  // delivery address.
  linha(d.bairro + QStringLiteral(" - ") + d.cidade + QStringLiteral(" - ") + d.estado, 12);
  linha(QStringLiteral("Fone....: ") + d.fone + QStringLiteral("           Fax: ") + d.fax);
  for (const auto& [rotulo, texto] : d.camposLivres) linha(rotulo + QStringLiteral("....: ") + texto);
  linha(QStringLiteral("Contato.: ") + d.contato);
  branca();
  for (const auto& [rotulo, texto] : d.consultas) linha(rotulo + texto);
  if (preenchido(d.email)) linha(QStringLiteral("E-mail........: ") + d.email);
  if (preenchido(d.codFornec))
    linha(QStringLiteral("Fornecedor....: ") + d.codFornec +
          (d.nomeFornec.isEmpty() ? QString() : QStringLiteral(" / ") + d.nomeFornec));
  if (preenchido(d.homePage)) linha(QStringLiteral("Home Page.....: ") + d.homePage);
  if (preenchido(d.observacao)) linha(QStringLiteral("Observação....: ") + d.observacao);
  branca();
  if (preenchido(d.enderecoCob)) {
    linha(QStringLiteral("Endereco de Cobrança: ") + d.enderecoCob + QStringLiteral("     CEP: ") + d.cepCob);
    linha(d.bairroCob + QStringLiteral(" - ") + d.cidadeCob + QStringLiteral(" - ") + d.estadoCob, 24);
  }
  // This blank line does not depend on the address above it, so a customer with neither billing
  // nor delivery address gets three blank lines in a row.
  branca();
  if (preenchido(d.enderecoEnt)) {
    linha(QStringLiteral("Endereco de Entrega: ") + d.enderecoEnt + QStringLiteral("     CEP: ") + d.cepEnt);
    linha(d.bairroEnt + QStringLiteral(" - ") + d.cidadeEnt + QStringLiteral(" - ") + d.estadoEnt, 23);
  }
  branca();
  if (!d.dependentes.isEmpty()) {
    // The caption fills columns 2 to 14 and leaves the line open, so the first dependant follows
    // it at 15 and the others line up below.
    linha(QStringLiteral("Dependentes: "), 2, false);
    for (const auto& [nome, parentesco] : d.dependentes) linha(nome + QStringLiteral(" - ") + parentesco, 15);
  }
  return r;
}

QList<TDadosRelatorioCliente::TRotulado> FDependentesCliente(TConexaoBanco* conexao, const QString& codCliente)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("select NomeDependente, Parentesco from Dependente where CodCliente = :PCodCliente "
                          "order by Sequencia"));
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(codCliente);
  q.Open();
  QList<TDadosRelatorioCliente::TRotulado> r;
  // A customer without dependants gives an empty list, and the report then omits the whole block.
  for (q.First(); !q.Eof(); q.Next()) r.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
  return r;
}

bool PImprimeRelatorioCliente(TPrintFast* motor, const QString& chaveImpressao, const TDadosRelatorioCliente& d)
{
  // The settings come first: on failure the header is still untouched and no text has been sent.
  if (!FConfiguraImpressao(motor, chaveImpressao)) return false;
  motor->PageHeader = true;
  THeaderData& h = motor->HeaderData;
  h.Title1 = QStringLiteral("Relatório de Cliente");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Right2 = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  motor->PageWidth = 80;
  for (const TTrechoRelatorioCliente& t : FTrechosRelatorioCliente(d)) motor->PrintText({}, t.texto, t.coluna, t.fimLinha);
  motor->NewPage();
  motor->EndDoc();
  return true;
}
