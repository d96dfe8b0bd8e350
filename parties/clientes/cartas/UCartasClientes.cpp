/*
 * Composes letters to customers from a template and a list of document rows, and sends them by
 * e-mail. FCompoe makes one letter per marked customer: it loads the customer with FLeCliente into
 * members, then passes each line that holds a "$" to FTrocaString, which reads those members.
 * FLeCliente must therefore run before any line of that customer is replaced. The finished letters
 * carry their lines, footer and e-mail address, and the sending works from these alone.
 */
#include "parties/clientes/cartas/UCartasClientes.h"
#include "core/bd/UConsulta.h"
#include "core/email/UEnviaPorEmail.h"
#include "core/funcoes/UNumeros.h"
#include <QLocale>
#include <QSet>

namespace {

// The placeholders that make a line a document line.
const QStringList& cta_marcasDocumento()
{
  // The totals are listed too, since a line with only totals must also go through the loop that
  // adds them up.
  static const QStringList m = {"$DOCUMENTO",    "$TIPODOCTO",    "$DTVENCIMENTO", "$VALORORIG", "$TOTVALORORIG",
                                "$TOTNOVOVALOR", "$TOTVLRJUROS",  "$NOVOVALOR",    "$VLRJUROS"};
  return m;
}

// The variables a "Simples" letter may not hold.
const char* const cta_variaveis[] = {"$DOCUMENTO",    "$TIPODOCTO",  "$DTVENCIMENTO", "$VALORORIG",
                                     "$NOVOVALOR",    "$JUROS",      "$VLRJUROS",     "$TOTVALORORIG",
                                     "$TOTNOVOVALOR", "$TOTVLRJUROS", "$NUMDOCCLIENTE", "$TIPODOCCLIENTE"};

QString cta_valor(double v) { return FFormataValor(QStringLiteral("###,##0.00"), v).trimmed(); }
// Right-aligned in ten places so that totals line up: an eight-character amount gets two blanks in
// front. A longer amount is not cut.
QString cta_valor10(double v) { return cta_valor(v).rightJustified(10, u' '); }

// Fixed width: the value takes exactly the placeholder's width; a shorter
// one is padded with blanks, a longer one overwrites what follows.
void cta_fixo(QString& s, const QString& marca, const QString& valor)
{
  // The search resumes after the text just written, so a value is never searched for the mark it
  // replaced. "$VALORORIG" has 10 characters: an amount of 8 gets two blanks, and one of 12 takes
  // the two characters that follow the mark, so later columns stay in place either way.
  for (qsizetype p = s.indexOf(marca); p >= 0; p = s.indexOf(marca, p + qMax(marca.size(), valor.size()))) {
    if (valor.size() <= marca.size())
      s = s.left(p) + valor.leftJustified(marca.size(), u' ') + s.mid(p + marca.size());
    else
      s = s.left(p) + valor + s.mid(p + valor.size());
  }
}

// Removes blanks and line ends from the end only; the indentation at the start of a line is kept.
QString cta_semFinal(QString s)
{
  while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\r' || s.back() == u'\n')) s.chop(1);
  return s;
}

QStringList cta_linhas(const QString& texto)
{
  QString t = texto;
  // The pair must be replaced before the lone CR, or each CR LF would become two line ends and add
  // an empty line.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  // Splitting an empty text would give one empty line, so it is answered apart with no lines.
  return t.isEmpty() ? QStringList() : t.split(u'\n');
}

} // namespace

TComposicaoCartas::TComposicaoCartas(TConexaoBanco* conexao, TTipoCarta tipo, const QDate& hoje,
                                     const QDate& dataMovimento, const RegParamJuros& juros)
  : m_cn(conexao), m_tipo(tipo), m_hoje(hoje), m_dataMovimento(dataMovimento), m_juros(juros)
{
}

QString TComposicaoCartas::FDataExtenso(const QDate& data)
{
  // The locale is fixed so that the month is in Portuguese on any machine: 5 March 2024 gives "05
  // de março de 2024 ", with a blank at the end.
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return QStringLiteral("%1 de %2 de %3 ")
    .arg(data.day(), 2, 10, QLatin1Char('0'))
    .arg(br.standaloneMonthName(data.month(), QLocale::LongFormat).toLower())
    .arg(data.year(), 4, 10, QLatin1Char('0'));
}

bool TComposicaoCartas::FLeCliente(const QString& codCliente)
{
  // Cleared first, so that a customer who is not found never keeps the data of the one before.
  m_cliente.clear();
  m_cidade.clear();
  TConsulta q(m_cn);
  // The left joins keep a customer without a registration form or a city. With several forms, the
  // one with the lowest CodFicha is used. The city's name must remain the last column, because it
  // is read below by position.
  q.setSQL(QStringLiteral("Select First 1 Cliente.*, FichaCadastral.DocumentoCli, FichaCadastral.RgCli, "
                          "FichaCadastral.UfCli, FichaCadastral.CgcCpfCli, FichaCadastral.OrgaoEmissorCli, "
                          "Cidades.Cidade As NomeCidadeCarta From Cliente "
                          "Left Join FichaCadastral On (FichaCadastral.CodCliente = Cliente.CodCliente) "
                          "Left Join Cidades On (Cidades.CodCidade = Cliente.CodCidade) "
                          "Where Cliente.CodCliente = :PCODCLIENTE Order By FichaCadastral.CodFicha"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  if (q.IsEmpty()) return false;
  for (int i = 0; i < q.FieldCount(); ++i) {
    TCampo& c = q.Fields(i);
    const QString nome = c.FieldName().trimmed().toUpper();
    // The first column of a name wins. The Cliente columns come first, so a column of the same
    // name in FichaCadastral does not replace them. Keys are in upper case, as FValorCliente
    // expects them.
    if (!m_cliente.contains(nome)) m_cliente.insert(nome, c.IsNull() ? QVariant() : QVariant(c.AsString()));
  }
  // The last field is NomeCidadeCarta, null when the customer's city code has no row in Cidades.
  if (q.Fields(q.FieldCount() - 1).IsNull())
    m_cidade = QStringLiteral("Cidade Não Cadastrada!");
  else
    m_cidade = q.Fields(q.FieldCount() - 1).AsString().trimmed();
  TCampo* nasc = q.FindField(QStringLiteral("DT_NASCIMENTO"));
  // Replaces the raw text stored by the loop with the date as the letter prints it, or with an
  // empty text when there is none.
  m_cliente.insert(QStringLiteral("DT_NASCIMENTO"),
                   nasc && !nasc->IsNull() ? nasc->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
  return true;
}

// A null column and a name that does not exist both give an empty text. The lookup is exact, so
// the name must be in upper case.
QString TComposicaoCartas::FValorCliente(const QString& coluna) const { return m_cliente.value(coluna).toString(); }

QString TComposicaoCartas::FTrocaString(const QString& linha, const QString& codCliente, const QList<TLinhaCarta>& linhas)
{
  // Works on a copy that may grow to several lines, while linha keeps the template to be repeated.
  // Document marks are filled first, then the totals, then the customer's data; the result may
  // hold CR LF, which FCompoe splits.
  QString s = linha;
  double total = 0, totalNovo = 0, totalJuros = 0;
  bool documento = false;
  for (const QString& m : cta_marcasDocumento()) documento = documento || linha.contains(m);
  if (documento && m_tipo == TTipoCarta::Cobranca) {
    // The interest parameters are not among the arguments of PCalculaJurosAtraso, so they are put
    // in place before the first call.
    ParamJurosAtual = m_juros;
    for (const TLinhaCarta& l : linhas) {
      if (!l.Marcado || l.CodCliente.trimmed() != codCliente.trimmed()) continue;
      // A document line is written once per document.
      if (!s.contains(linha)) s += linha;
      // Only the first ten characters are read as the date; a text in another form gives an
      // invalid QDate.
      const QDate vencimento = QDate::fromString(l.Vencimento.left(10), QStringLiteral("dd/MM/yyyy"));
      TResultadoJuros r;
      PCalculaJurosAtraso(l.Situacao, l.Empresa, l.TipoDocto, r, m_cn, codCliente, l.CodDocto, l.Valor,
                          m_dataMovimento, vencimento);
      // Interest and fine count as one amount. With a value of 100.00, interest of 3.00 and a fine
      // of 2.00, the line shows 5.00 as interest and 105.00 as the new value.
      const double juros = r.Juros + r.Multa;
      cta_fixo(s, QStringLiteral("$DOCUMENTO"), l.CodDocto.left(15).trimmed());
      cta_fixo(s, QStringLiteral("$TIPODOCTO"), l.TipoDocto.trimmed());
      cta_fixo(s, QStringLiteral("$DTVENCIMENTO"), l.Vencimento.left(10));
      cta_fixo(s, QStringLiteral("$VALORORIG"), cta_valor(l.Valor));
      cta_fixo(s, QStringLiteral("$NOVOVALOR"), cta_valor(l.Valor + juros));
      cta_fixo(s, QStringLiteral("$VLRJUROS"), cta_valor(juros));
      total += l.Valor;
      totalNovo += l.Valor + juros;
      totalJuros += juros;
      // Ends this document's line so that the next one starts on its own; the one left after the
      // last document is removed on return.
      s += QStringLiteral("\r\n");
    }
  }
  // Replaced only after the loop, when the sums are complete. In a letter that is not a Cobranca
  // one nothing is added, and these marks become zero.
  s.replace(QStringLiteral("$TOTVALORORIG"), cta_valor10(total));
  s.replace(QStringLiteral("$TOTNOVOVALOR"), cta_valor10(totalNovo));
  s.replace(QStringLiteral("$TOTVLRJUROS"), cta_valor10(totalJuros));

  static const char* const tipos[] = {"Carteira de Identidade", "Registro de Estrangeiro", "Passaporte",
                                      "Carteira Profissional",  "Carteira de Habilitação", "Registro Conselho Classe"};
  bool ok = false;
  const int tipoDoc = FValorCliente(QStringLiteral("DOCUMENTOCLI")).trimmed().toInt(&ok);
  // The codes start at 1 and the array at 0, so 3 gives "Passaporte". A blank, non-numeric or
  // out-of-range code gives an empty text.
  const QString tipoDocCliente = ok && tipoDoc >= 1 && tipoDoc <= 6 ? QString::fromUtf8(tipos[tipoDoc - 1]) : QString();
  const QList<QPair<QString, QString>> cliente = {
    {"$NOME", FValorCliente("NOME").trimmed()},
    {"$CODCLIENTE", FValorCliente("CODCLIENTE").trimmed()},
    {"$ENDERECO", FValorCliente("ENDERECO").trimmed()},
    {"$NUMEROENDERECO", FValorCliente("NUMERO").trimmed()},
    {"$CIDADE", m_cidade},
    {"$ESTADO", FValorCliente("ESTADO")},
    {"$BAIRRO", FValorCliente("BAIRRO")},
    {"$CEP", FValorCliente("CEP")},
    {"$JUROS", cta_valor10(m_juros.TaxaJuros)},
    {"$NUMDOCCLIENTE", FValorCliente("RGCLI")},
    {"$TIPODOCCLIENTE", tipoDocCliente},
    {"$ORGEMICLIE", FValorCliente("ORGAOEMISSORCLI")},
    {"$UFDOCCLIE", FValorCliente("UFCLI")},
    {"$CNPJCPFCLIE", FValorCliente("CGCCPF")},
    {"$DATANASCIMENTO", FValorCliente("DT_NASCIMENTO")},
  };
  // Unlike the document marks, these take whatever width the value has, so the text after them
  // moves.
  for (const auto& [marca, valor] : cliente) s.replace(marca, valor);
  // The two-digit forms first, so that "$CAMPOLIVRECLIENTE1" never takes
  // the start of "$CAMPOLIVRECLIENTE10".
  for (int n = 10; n >= 1; --n)
    s.replace(QStringLiteral("$CAMPOLIVRECLIENTE%1").arg(n, 2, 10, QLatin1Char('0')),
              FValorCliente(QStringLiteral("CAMPOLIVRE%1").arg(n)));
  // Both spellings read the same column: "$CAMPOLIVRECLIENTE05" and "$CAMPOLIVRECLIENTE5" give
  // CAMPOLIVRE5.
  for (int n = 9; n >= 1; --n)
    s.replace(QStringLiteral("$CAMPOLIVRECLIENTE%1").arg(n), FValorCliente(QStringLiteral("CAMPOLIVRE%1").arg(n)));
  return cta_semFinal(s);
}

QList<TCartaComposta> TComposicaoCartas::FCompoe(const TModeloCarta& modelo, const QList<TLinhaCarta>& linhas)
{
  QList<TCartaComposta> r;
  // The codes already composed: a customer with three marked documents gets one letter, placed
  // where the first of them stands in the list.
  QSet<QString> feitos;
  const QString data = FDataExtenso(m_hoje);
  const QStringList texto = cta_linhas(modelo.Carta), rodape = cta_linhas(modelo.Rodape);
  for (const TLinhaCarta& l : linhas) {
    const QString cod = l.CodCliente.trimmed();
    if (!l.Marcado || cod.isEmpty() || feitos.contains(cod)) continue;
    feitos.insert(cod);
    TCartaComposta carta;
    carta.CodCliente = cod;
    // Loads the customer into the members that FTrocaString and the e-mail below read, so it must
    // come before compoe.
    const bool existe = FLeCliente(cod);
    const auto compoe = [&](const QStringList& origem, QStringList& destino) {
      for (QString linha : origem) {
        linha.replace(QStringLiteral("$DATAATUAL"), data);
        // A customer that is not there stops the letter's lines.
        if (!existe) break;
        // All rows are passed on, not just this one, because FTrocaString picks the customer's
        // marked documents itself.
        if (linha.contains(u'$')) linha = FTrocaString(linha, cod, linhas);
        const QString t = cta_semFinal(linha);
        // A blank template line is kept as one empty line, which cta_linhas alone would drop. A
        // line repeated for three documents comes back as one text and becomes three lines here.
        destino << (t.isEmpty() ? QStringList{QString()} : cta_linhas(t));
      }
    };
    compoe(texto, carta.Linhas);
    compoe(rodape, carta.Rodape);
    carta.Email = FValorCliente(QStringLiteral("EMAIL")).trimmed();
    // A customer who was not found still gives an entry, with no lines and no e-mail address.
    r << carta;
  }
  return r;
}

QList<TModeloCarta> TComposicaoCartas::FModelos(TConexaoBanco* conexao)
{
  QList<TModeloCarta> r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * from cadcarta where cadcarta.produtoindisponivel = '0' order by codcarta"));
  for (q.Open(); !q.Eof(); q.Next()) {
    // Only the code and the name are filled, enough for a list to choose from; FLeModelo reads the
    // texts of the chosen letter.
    TModeloCarta m;
    m.CodCarta = q.FieldByName(QStringLiteral("CODCARTA")).AsString().trimmed();
    m.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r << m;
  }
  return r;
}

bool TComposicaoCartas::FLeModelo(TConexaoBanco* conexao, const QString& codCarta, TModeloCarta& modelo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select * from CadCarta Where CadCarta.CodCarta = :PCarta"));
  // Codes are matched with at least two digits: "7" is searched as "07", while a longer code goes
  // as it is.
  q.ParamByName(QStringLiteral("PCarta")).setAsString(codCarta.trimmed().rightJustified(2, u'0'));
  q.Open();
  // Returns before any assignment, so modelo keeps what it had when the code does not exist.
  if (q.IsEmpty()) return false;
  modelo.CodCarta = q.FieldByName(QStringLiteral("CODCARTA")).AsString().trimmed();
  modelo.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
  modelo.Carta = q.FieldByName(QStringLiteral("CARTA")).AsString();
  modelo.Rodape = q.FieldByName(QStringLiteral("RODAPE")).AsString();
  modelo.Corpo = q.FieldByName(QStringLiteral("CORPO")).AsString();
  modelo.RodapeGrafico = q.FieldByName(QStringLiteral("RODAPE_GRAFICO")).AsString();
  return true;
}

bool TComposicaoCartas::FCartaTemVariaveis(TConexaoBanco* conexao, const QString& codCarta)
{
  QStringList condicoes;
  // Makes one condition per variable, :PV0 to :PV11, from the same array that gives the values
  // below, so a variable added there is searched without another change.
  for (int i = 0; i < int(std::size(cta_variaveis)); ++i) condicoes << QStringLiteral("Carta Like :PV%1").arg(i);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodCarta From CadCarta Where CodCarta = :PCODCARTA And (%1)")
             .arg(condicoes.join(QStringLiteral(" Or "))));
  q.ParamByName(QStringLiteral("PCODCARTA")).setAsString(codCarta.trimmed().rightJustified(2, u'0'));
  for (int i = 0; i < int(std::size(cta_variaveis)); ++i)
    q.ParamByName(QStringLiteral("PV%1").arg(i)).setAsString(QStringLiteral("%") + QLatin1String(cta_variaveis[i]) +
                                                             QStringLiteral("%"));
  q.Open();
  // True when the letter's text holds at least one of the variables; false also when the letter
  // does not exist.
  return !q.IsEmpty();
}

QString TComposicaoCartas::FTextoHtml(const QString& corpo, const TCartaComposta& carta)
{
  // Escaping comes before the tags are put in, or they would be escaped as well and shown as text.
  // The separator leaves an empty line between the message body and the letter; the letter's
  // footer is not included.
  QString t = (corpo + QStringLiteral("\r\n\r") + carta.Linhas.join(QStringLiteral("\r\n"))).toHtmlEscaped();
  t.replace(u'\r', QStringLiteral("<br>"));
  // The break comes from the CR alone, so CR LF becomes "<br>&nbsp;" and an LF without a CR gives
  // only a blank.
  t.replace(u'\n', QStringLiteral("&nbsp;"));
  return t;
}

QString FFormataValorCarta(double valor) { return FFormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed(); }

bool FEnviaCartasPorEmail(const QList<TCartaComposta>& cartas, const QString& corpo)
{
  bool todos = true;
  for (const TCartaComposta& c : cartas) {
    // A letter without an address counts as not sent, but the others still go out.
    if (c.Email.isEmpty()) {
      todos = false;
      continue;
    }
    if (!FEnviaPorEmail(c.Email, QStringLiteral("Carta "), TComposicaoCartas::FTextoHtml(corpo, c), true)) todos = false;
  }
  // True only when every letter was sent; an empty list gives true as well.
  return todos;
}
