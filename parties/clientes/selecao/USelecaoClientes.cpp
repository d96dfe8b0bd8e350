/*
 * Turns the filled criteria of a customer search into one SQL statement with its bound parameters,
 * and opens it. The statement is kept as a list of lines: a base of columns and joins, the
 * conditions, then the order. The helpers that trim the base for named columns and that derive the
 * row count work by recognising those lines, so their wording and their division into list
 * elements matter. The birthday and class functions work on plain values without a query, and the
 * builder shares the day parsing with the in-memory birthday test.
 */
#include "parties/clientes/selecao/USelecaoClientes.h"
#include "core/bd/UConsulta.h"
#include <QRegularExpression>

namespace {

// Both bases put this text in as a list element of its own, and scl_enxugaBase finds it by
// equality; joined to another text it would no longer be recognised. It ends without a comma
// because the From line follows it.
const QString scl_colunasComuns =
  QStringLiteral("       Cast(Extract(Day From Cliente.Dt_Nascimento) As Integer) As Dia,"
                 " Cast(Extract(Month From Cliente.Dt_Nascimento) As Integer) As Mes,"
                 " Cidades.Cidade, CadSegm.Descricao As DESCRICAO, ClasCli.Descricao As DClasCli,"
                 " Operadorascel.Nome As DOperadorasCel");

// The customer columns read: all of them, or the named ones.
QString scl_colunasCliente(const QStringList& nomes)
{
  // The names go into the SQL text itself, not into parameters, so they must be real column names
  // of Cliente. For CODCLIENTE and NOME the result is "Cliente.CODCLIENTE, Cliente.NOME".
  if (nomes.isEmpty()) return QStringLiteral("Cliente.*");
  QStringList r;
  for (const QString& n : nomes) r << QStringLiteral("Cliente.") + n;
  return r.join(QStringLiteral(", "));
}

// One row per customer. The customer's own e-mail gets the alias EmailContato, which the base with
// contacts gives to the contact's e-mail, so a reader finds the same field name in either result.
// Each join stands in its own element so that scl_enxugaBase can drop it alone.
QStringList scl_baseSemContatos(const QStringList& colunas)
{
  return {QStringLiteral("Select ") + scl_colunasCliente(colunas) + QStringLiteral(", Cliente.Email As EmailContato,"),
          scl_colunasComuns,
          QStringLiteral("  From Cliente"),
          QStringLiteral("  Left Join Cidades On (Cidades.CodCidade = Cliente.CodCidade)"),
          QStringLiteral("  Left Join ClasCli On (ClasCli.CodClasCli = Cliente.CodClasCli)"),
          QStringLiteral("  Left Join CadSegm On (CadSegm.CodSegmento = Cliente.CodSegmento)"),
          QStringLiteral("  Left Join Operadorascel On (Cliente.CodOpCel = Operadorascel.CodOpCel)")};
}

// One row per contact: a customer with three contacts comes out three times, and one without
// contacts still comes out once because of the left join. In that single row the coalesced contact
// columns are empty texts, while CodClienteContatos and the three EnviarEmail columns are null.
QStringList scl_baseComContatos(const QStringList& colunas)
{
  return {QStringLiteral("Select ") + scl_colunasCliente(colunas) + QLatin1Char(','),
          QStringLiteral("       Coalesce(ClienteContatos.Contato, '') As ClienteContato,"
                         " Coalesce(ClienteContatos.Departamento, '') As DeptoContato,"
                         " Coalesce(ClienteContatos.Telefone, '') As TelContato,"
                         " Coalesce(ClienteContatos.Email, '') As EmailContato,"
                         " Coalesce(ClienteContatos.Fax, '') As FaxContato,"),
          QStringLiteral("       ClienteContatos.CodClienteContatos, ClienteContatos.EnviarEmailNfe,"
                         " ClienteContatos.EnviarEmailOrcamento, ClienteContatos.EnviarEmailPdv,"),
          scl_colunasComuns,
          QStringLiteral("  From Cliente"),
          QStringLiteral("  Left Join Cidades On (Cidades.CodCidade = Cliente.CodCidade)"),
          QStringLiteral("  Left Join ClasCli On (ClasCli.CodClasCli = Cliente.CodClasCli)"),
          QStringLiteral("  Left Join CadSegm On (CadSegm.CodSegmento = Cliente.CodSegmento)"),
          QStringLiteral("  Left Join ClienteContatos On (ClienteContatos.CodCliente = Cliente.CodCliente)"),
          QStringLiteral("  Left Join Operadorascel On (Cliente.CodOpCel = Operadorascel.CodOpCel)")};
}

// A base for named columns: a grid that looks its tables up by itself reads
// from the joins only what the order and the cell operator's name need. The
// joined tables are read by their keys, so the rows stay the same.
void scl_enxugaBase(QStringList& s, const TCriteriosSelCliente& c)
{
  // The city stays joined for the city order alone, since both the range condition and the Order
  // By then name Cidades.Cidade.
  const bool cidades = c.Ordem == TCriteriosSelCliente::Cidades;
  // The search is case-sensitive, so the column has to be listed as CODOPCEL in capitals for the
  // operator's name to be read.
  const bool operadora = c.ColunasCliente.contains(QStringLiteral("CODOPCEL"));
  QStringList r;
  for (const QString& l : s) {
    const QString t = l.trimmed();
    if (l == scl_colunasComuns) {
      // Dia and Mes stay in every case, because the birthday print order sorts by these two
      // aliases.
      r << QStringLiteral("       Cast(Extract(Day From Cliente.Dt_Nascimento) As Integer) As Dia,"
                          " Cast(Extract(Month From Cliente.Dt_Nascimento) As Integer) As Mes") +
             (cidades ? QStringLiteral(", Cidades.Cidade") : QString()) +
             (operadora ? QStringLiteral(", Operadorascel.Nome As DOperadorasCel") : QString());
      continue;
    }
    // Columns and joins are dropped by the same two flags; a column kept without its join would
    // make the statement invalid. The contacts join matches none of these prefixes and is kept.
    if (t.startsWith(QStringLiteral("Left Join ClasCli")) || t.startsWith(QStringLiteral("Left Join CadSegm")) ||
        (!cidades && t.startsWith(QStringLiteral("Left Join Cidades"))) ||
        (!operadora && t.startsWith(QStringLiteral("Left Join Operadorascel"))))
      continue;
    r << l;
  }
  s = r;
}

// A birthday as a day of 2008 in SQL.
const QString scl_aniversarioSql =
  QStringLiteral("Cast(Extract(Day From Cliente.Dt_Nascimento) || '.' || Extract(Month From Cliente.Dt_Nascimento) "
                 "|| '.2008' As Date)");

QDateTime scl_data(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// Needs exactly two numeric parts around one slash. "29/02" gives 29 February 2008, while "31/04",
// "5" and an unfilled "  /  " give an invalid date, which the callers test for.
QDate FDiaAniversario(const QString& diaMes)
{
  const QStringList p = diaMes.trimmed().split(QLatin1Char('/'));
  if (p.size() != 2) return {};
  bool okD = false, okM = false;
  const int d = p[0].trimmed().toInt(&okD), m = p[1].trimmed().toInt(&okM);
  if (!okD || !okM) return {};
  return QDate(2008, m, d);
}

bool FAniversarioNoIntervalo(const QDate& nascimento, const QString& inicio, const QString& fim, bool soMeses)
{
  // The slash is removed before the test, so an edit mask holding only "  /  " counts as blank.
  const auto cheio = [](QString t) { return !t.remove(QLatin1Char('/')).trimmed().isEmpty(); };
  if (!cheio(inicio) && !cheio(fim)) return true;
  if (!nascimento.isValid()) return false;
  // A blank start admits from the start of the year; a blank end admits no one.
  if (!cheio(fim)) return false;
  if (soMeses) {
    // Months are compared as two-digit texts taken from position 3, so the bounds must be written
    // as "dd/mm" with both digits. Two spaces sort before "01", which lets a blank start admit
    // every month up to the end. A birthday on 15/03 is inside 20/03 to 10/04 here, since 03 <= 03
    // <= 04, but outside it when whole days are compared.
    const QString mi = cheio(inicio) ? inicio.trimmed().mid(3, 2) : QStringLiteral("  ");
    const QString mf = fim.trimmed().mid(3, 2);
    const QString m = nascimento.toString(QStringLiteral("MM"));
    return mi <= m && m <= mf;
  }
  const QDate ini = cheio(inicio) ? FDiaAniversario(inicio) : QDate(2008, 1, 1), f = FDiaAniversario(fim);
  if (!ini.isValid() || !f.isValid()) return false;
  // The birth year is replaced by 2008, a leap year, so a birthday on 29/02 remains a valid day.
  const QDate dia(2008, nascimento.month(), nascimento.day());
  return dia >= ini && dia <= f;
}

// Takes what stands between single quotes and ignores the commas and anything else outside them. A
// doubled quote inside an item stands for one: 'D''A' gives D'A. A text without quotes gives an
// empty list, which adds no class condition in FMontaSelecaoCliente.
QStringList FClassesDaSelecao(const QString& selecao)
{
  QStringList r;
  static const QRegularExpression aspas(QStringLiteral("'((?:[^']|'')*)'"));
  for (auto it = aspas.globalMatch(selecao); it.hasNext();) r << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
  return r;
}

// Conditions and parameters are added side by side, so each marker written into a line has its
// value in Parametros. A criterion left blank adds neither. The criteria are taken by reference
// because the numeric order writes its default bounds back into them.
TComandoSelCliente FMontaSelecaoCliente(TCriteriosSelCliente& c)
{
  TComandoSelCliente r;
  QStringList& s = r.Linhas;
  const auto param = [&r](const QString& nome, const QVariant& valor) { r.Parametros.append({nome, valor}); };
  const auto cheio = [](const QString& t) { return !t.trimmed().isEmpty(); };

  s = c.ComContatos ? scl_baseComContatos(c.ColunasCliente) : scl_baseSemContatos(c.ColunasCliente);
  // Trimming comes before any condition is added, while the list holds only the base.
  if (!c.ColunasCliente.isEmpty()) scl_enxugaBase(s, c);
  const bool contatos = c.ComContatos || c.JuntaContatos;
  if (!c.ComContatos && c.JuntaContatos)
    s << QStringLiteral("  Left Join ClienteContatos On (ClienteContatos.CodCliente = Cliente.CodCliente)");
  // The condition that is true for every row lets each later one begin with " And", whichever of
  // them are present.
  s << QStringLiteral(" Where 1 = 1");

  // Birthdays as days of 2008 (29/02 exists), only when both bounds are given.
  const QDate aniIni = FDiaAniversario(c.AniversarioInicio), aniFim = FDiaAniversario(c.AniversarioFim);
  if (aniIni.isValid() && aniFim.isValid()) {
    s << QStringLiteral(" And (") + scl_aniversarioSql + QStringLiteral(" Between :PANIVINICIO And :PANIVFIM)");
    param(QStringLiteral("PANIVINICIO"), scl_data(aniIni));
    param(QStringLiteral("PANIVFIM"), scl_data(aniFim));
  }

  if (c.Ordem == TCriteriosSelCliente::Numerica) {
    if (!cheio(c.ValorInicial)) c.ValorInicial = QStringLiteral("00000000");
    if (!cheio(c.ValorFinal)) c.ValorFinal = QStringLiteral("99999999");
    s << QStringLiteral(" And (Cliente.CodCliente Between :PCodClienteInic And :PCodClienteFim)");
    param(QStringLiteral("PCodClienteInic"), c.ValorInicial);
    param(QStringLiteral("PCodClienteFim"), c.ValorFinal);
  } else if (cheio(c.ValorInicial) && cheio(c.ValorFinal)) {
    // The position follows the TOrdem values, so a new order needs its column here and its line in
    // `ordens`. The first entry is empty because Numerica is handled in the branch above. With
    // only one of the two texts filled, no range is applied.
    static const QString colunas[] = {{}, QStringLiteral("Cliente.Nome"), QStringLiteral("Cliente.Endereco"),
                                      QStringLiteral("Cliente.NomeFantasia"), QStringLiteral("Cidades.Cidade")};
    s << QStringLiteral(" And (") + colunas[c.Ordem] + QStringLiteral(" Between :PCodClienteInic And :PCodClienteFim)");
    // Swapped bounds are put in order; every value that begins with the
    // greater text is inside.
    const bool troca = QString::compare(c.ValorInicial, c.ValorFinal, Qt::CaseSensitive) > 0;
    param(QStringLiteral("PCodClienteInic"), troca ? c.ValorFinal : c.ValorInicial);
    param(QStringLiteral("PCodClienteFim"), (troca ? c.ValorInicial : c.ValorFinal) + QString(3, QChar(255)));
  }

  if (!c.GruposProduto.isEmpty()) {
    QStringList testes;
    for (int i = 0; i < c.GruposProduto.size(); ++i) {
      // Each group gets its own numbered marker, PGRUPO0, PGRUPO1 and so on, matching the
      // parameter added in the same pass.
      const QString nome = QStringLiteral("PGRUPO%1").arg(i);
      testes << QStringLiteral("(Cliente.GruposProduto Like :") + nome + QLatin1Char(')');
      param(nome, QLatin1Char('%') + c.GruposProduto[i] + QLatin1Char('%'));
    }
    // The outer brackets keep an Or between groups from reaching the other conditions of the
    // Where.
    s << QStringLiteral(" And (") + testes.join(c.TodosGrupos ? QStringLiteral(" And ") : QStringLiteral(" Or ")) +
           QLatin1Char(')');
  }
  // An In list needs one marker per value: two classes give "In (:PCLASSE0, :PCLASSE1)". An empty
  // list is skipped, since "In ()" is not valid SQL.
  if (!c.Classes.isEmpty()) {
    QStringList nomes;
    for (int i = 0; i < c.Classes.size(); ++i) {
      nomes << QStringLiteral(":PCLASSE%1").arg(i);
      param(QStringLiteral("PCLASSE%1").arg(i), c.Classes[i]);
    }
    s << QStringLiteral(" And (Cliente.CodClasCli In (") + nomes.join(QStringLiteral(", ")) + QStringLiteral("))");
  }
  // Adds an equality condition with its trimmed value, or nothing when the value is blank.
  const auto igual = [&](const QString& valor, const QString& condicao, const QString& nome) {
    if (!cheio(valor)) return;
    s << condicao;
    param(nome, valor.trimmed());
  };
  igual(c.PessoaFJ, QStringLiteral(" And (Cliente.Pessoa_FJ = :PTipoPessoa)"), QStringLiteral("PTipoPessoa"));
  // A filled CodPraca takes the place of state and city: the customer's city must be one of those
  // PracTra lists for it, and Estado and CodCidade are then ignored.
  if (cheio(c.CodPraca)) {
    igual(c.CodPraca,
          QStringLiteral(" And (Cliente.CodCidade In (Select Pt.CodCidade From PracTra Pt Where Pt.CodPraca = :CodPraca))"),
          QStringLiteral("CodPraca"));
  } else {
    igual(c.Estado, QStringLiteral(" And (Cliente.Estado = :PEstado)"), QStringLiteral("PEstado"));
    igual(c.CodCidade, QStringLiteral(" And (Cliente.CodCidade = :PCodCidade)"), QStringLiteral("PCodCidade"));
  }
  igual(c.CodClasCli, QStringLiteral(" And (Cliente.CodClasCli = :PCodClasCli)"), QStringLiteral("PCodClasCli"));
  igual(c.CodSegmento, QStringLiteral(" And (Cliente.CodSegmento = :PCodSegmento)"), QStringLiteral("PCodSegmento"));
  igual(c.CodVendedor, QStringLiteral(" And (Cliente.CodVendEnd1 = :PCodVendedor)"), QStringLiteral("PCodVendedor"));
  igual(c.Bairro.toUpper(), QStringLiteral(" And (Cliente.Bairro = :PBairro)"), QStringLiteral("PBairro"));
  igual(c.CodTranspt, QStringLiteral(" And (Cliente.CodTranspt = :PCodTranspt)"), QStringLiteral("PCodTranspt"));
  igual(c.CodResponsavel, QStringLiteral(" And (Cliente.CodResponsavel = :PCodResponsavel)"),
        QStringLiteral("PCodResponsavel"));
  // Matches the beginning of the customer code: "01" is bound as "01%" and admits the codes that
  // start with 01.
  if (cheio(c.CodEmpresa)) {
    s << QStringLiteral(" And (Cliente.CodCliente Like :PCodEmpresa)");
    param(QStringLiteral("PCodEmpresa"), c.CodEmpresa.trimmed() + QLatin1Char('%'));
  }
  igual(c.CodRota, QStringLiteral(" And (Cliente.CodRota = :PCodRota)"), QStringLiteral("PCodRota"));

  if (c.Cobranca && c.CobrancaInicio.isValid() && c.CobrancaFim.isValid()) {
    // Exists instead of a join keeps a customer with several matching documents from being
    // repeated in the result.
    s << QStringLiteral(" And Exists (Select * From DocuRec Where DocuRec.CodCliente = Cliente.CodCliente"
                        " And DocuRec.Situacao In ('1', '3', '5')"
                        " And DocuRec.Dt_Vencimento Between :PCOBRANCAINICIO And :PCOBRANCAFIM)");
    param(QStringLiteral("PCOBRANCAINICIO"), scl_data(c.CobrancaInicio));
    param(QStringLiteral("PCOBRANCAFIM"), scl_data(c.CobrancaFim));
  }
  if (c.VendasInicio.isValid() && c.VendasFim.isValid()) {
    // The test on MapaVenda also leaves out orders whose operation is not found in CdOperC, as the
    // left join gives null there.
    s << QStringLiteral(" And Exists (Select PedidoC.CodEmpresa From PedidoC"
                        " Left Join CdOperC On CdOperC.CodOper = PedidoC.CodOper"
                        " Where PedidoC.CodCliente = Cliente.CodCliente"
                        " And PedidoC.TipoPedido In ('51', '55', '56', '65')"
                        " And PedidoC.DataFatura Between :PVENDASINICIO And :PVENDASFIM"
                        " And CdOperC.MapaVenda = 'S')");
    param(QStringLiteral("PVENDASINICIO"), scl_data(c.VendasInicio));
    param(QStringLiteral("PVENDASFIM"), scl_data(c.VendasFim));
  }
  // A null CliBloqueado counts as not blocked, and further down a null Ativo counts as active.
  // Ambos adds no condition in either case.
  if (c.Bloqueado == TCriteriosSelCliente::Sim)
    s << QStringLiteral(" And ((Cliente.CliBloqueado Is Not Null) And (Cliente.CliBloqueado =  'S'))");
  else if (c.Bloqueado == TCriteriosSelCliente::Nao)
    s << QStringLiteral(" And ((Cliente.CliBloqueado Is Null)     Or  (Cliente.CliBloqueado <> 'S'))");
  if (c.Ativo == TCriteriosSelCliente::Sim)
    s << QStringLiteral(" And ((Cliente.Ativo Is Null)     Or  (Cliente.Ativo =  'S'))");
  else if (c.Ativo == TCriteriosSelCliente::Nao)
    s << QStringLiteral(" And ((Cliente.Ativo Is Not Null) And (Cliente.Ativo <> 'S'))");
  if (cheio(c.FormaPgto)) {
    s << QStringLiteral(" And (Cliente.FormaPgtoLiberado Like '%' || Cast(:PFORMAPGTO As VarChar(10)) || '%')");
    param(QStringLiteral("PFORMAPGTO"), c.FormaPgto.trimmed());
  }
  if (cheio(c.PrazoPgto)) {
    // When the customer's PrazoPgtoLiberado contains the term, that text is tested; otherwise
    // CodPrazo is. For the term 030, a list "015,030" matches by itself, while a null list becomes
    // '' and leaves the decision to CodPrazo. The value is used twice and so is bound under two
    // names.
    s << QStringLiteral(" And (Iif(Position(Cast(:PPRAZOPGTO As VarChar(10)) In Coalesce(Cliente.PrazoPgtoLiberado, '')) > 0,")
      << QStringLiteral("Cliente.PrazoPgtoLiberado, Cliente.CodPrazo) Like '%' || Cast(:PPRAZOPGTO2 As VarChar(10)) || '%')");
    param(QStringLiteral("PPRAZOPGTO"), c.PrazoPgto.trimmed());
    param(QStringLiteral("PPRAZOPGTO2"), c.PrazoPgto.trimmed());
  }
  // Without a contacts join the column would be unknown to the statement, so the department is
  // then ignored. With it, customers that have no contact drop out, as their department is null.
  if (contatos && cheio(c.Departamento)) {
    s << QStringLiteral(" And (Trim(ClienteContatos.Departamento) = :PDEPARTAMENTO)");
    param(QStringLiteral("PDEPARTAMENTO"), c.Departamento.trimmed());
  }

  // Birthday and postal code orders override the selected field for sorting only; the range
  // condition above still follows Ordem.
  if (c.OrdemImpressao == TCriteriosSelCliente::Aniversario) {
    s << QStringLiteral("Order By Mes, Dia");
  } else if (c.OrdemImpressao == TCriteriosSelCliente::Cep) {
    s << QStringLiteral("Order By Cliente.Cep ");
  } else {
    static const QString ordens[] = {QStringLiteral("Order By Cliente.CodCliente"), QStringLiteral("Order By Cliente.Nome"),
                                     QStringLiteral("Order By CLiente.Endereco"),
                                     QStringLiteral("Order By Cliente.NomeFantasia"),
                                     QStringLiteral("Order By Cidades.Cidade")};
    s << ordens[c.Ordem];
  }
  return r;
}

// Copies the lines from "From Cliente" up to the order and puts a count in front. The parameters
// can be taken over whole because the builder places its markers only in the conditions, never in
// the columns or the order. It depends on From and Order By each beginning a line of their own.
TComandoSelCliente FContagemSelecaoCliente(const TComandoSelCliente& comando)
{
  TComandoSelCliente r;
  r.Parametros = comando.Parametros;
  bool corpo = false;
  for (const QString& l : comando.Linhas) {
    const QString t = l.trimmed();
    if (!corpo && t.startsWith(QStringLiteral("From Cliente"), Qt::CaseInsensitive)) corpo = true;
    if (!corpo) continue;
    if (t.startsWith(QStringLiteral("Order By"), Qt::CaseInsensitive)) break;
    r.Linhas << l;
  }
  r.Linhas.prepend(QStringLiteral("Select Count(*)"));
  return r;
}

int FAbreSelecaoCliente(TConsulta& q, const TComandoSelCliente& comando, bool umaPassada)
{
  // The reading mode is set before the query is opened in either branch.
  q.setSomenteAvante(umaPassada);
  if (!umaPassada) {
    PAplicaSelecaoFornecedor(q, comando);
    q.Open();
    return q.RecordCount();
  }
  int linhas = 0;
  {
    // The count runs on a second query over the same connection, and the block ends its life
    // before the main query is opened.
    TConsulta contagem(q.conexao());
    PAplicaSelecaoFornecedor(contagem, FContagemSelecaoCliente(comando));
    contagem.Open();
    linhas = contagem.Fields(0).AsInteger();
  }
  PAplicaSelecaoFornecedor(q, comando);
  q.Open();
  return linhas;
}
