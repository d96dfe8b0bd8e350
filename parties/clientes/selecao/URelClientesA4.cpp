/*
 * Lays out two customer reports as lists of pages holding positioned texts, lines and frames;
 * nothing is drawn here. The full report starts a new page for every customer, while the partial
 * one stacks blocks of fixed height and breaks between them. Both walk the selection query from
 * its first row, read the fields of the current row by name and turn codes into descriptions
 * through a cache that lasts for one report. A shared cursor `y` runs down the page, so the order
 * of the calls is the order of the lines on paper.
 */
#include "parties/clientes/selecao/URelClientesA4.h"
#include "core/bd/UConsulta.h"
#include <QHash>

namespace {

using TElc = TElementoListaFornecedores;
using TRlf = TRelListaFornecedores;

// Pages being laid out, in millimetres from the page's top left corner.
class rca_Paginas {
public:
  QList<TPaginaRelClientes> paginas;
  double y = 0;

  // Elements always go to the last page, so nova() must have run before the first text or line is
  // added.
  QList<TElc>& el() { return paginas.last().Elementos; }
  void nova()
  {
    TPaginaRelClientes p;
    p.Numero = int(paginas.size()) + 1;
    paginas << p;
    // The cursor goes back to the top margin with each new page; a header drawn after this moves
    // it further down.
    y = TRlf::kMargem;
  }
  // Places a text at an explicit position without moving `y`, so several texts can share one line.
  // The height follows the font size: size 8 gives a box of 3.68 mm.
  void texto(double x, double yy, double largura, const QString& t, double tamanho = 8, bool negrito = false,
             bool italico = false, Qt::Alignment al = Qt::AlignLeft)
  {
    TElc e;
    e.Retangulo = QRectF(x, yy, largura, tamanho * 0.46);
    e.Texto = t;
    e.TamanhoFonte = tamanho;
    e.Negrito = negrito;
    e.Italico = italico;
    e.Alinhamento = al;
    el() << e;
  }
  // The last two numbers change meaning with the type: for ElLinha they are the end point, for the
  // other types the width and height of the rectangle.
  void traco(double x1, double y1, double x2, double y2, TElc::TTipo tipo = TElc::ElLinha)
  {
    TElc e;
    e.Tipo = tipo;
    e.Retangulo = tipo == TElc::ElLinha ? QRectF(QPointF(x1, y1), QPointF(x2, y2)) : QRectF(x1, y1, x2, y2);
    el() << e;
  }
  // One line of the block: a left and a right half.
  void linha(const QString& esquerda, const QString& direita = {})
  {
    const double x = TRlf::kMargem, meio = x + TRlf::kLargura / 2;
    if (!esquerda.isEmpty()) texto(x + 2, y, TRlf::kLargura / 2 - 4, esquerda);
    if (!direita.isEmpty()) texto(meio, y, TRlf::kLargura / 2 - 2, direita);
    // The cursor advances even when both halves are empty, so a customer with blank fields keeps
    // the same line positions as the others. The page bottom is not tested here; that is left to
    // the caller.
    y += TRlf::kLinha;
  }
};

// Descriptions read once per key.
class rca_Descricoes {
public:
  explicit rca_Descricoes(TConexaoBanco* cn) : m_cn(cn) {}
  // Looks up one description by its key and remembers it for the rest of the report, so a city
  // shared by many customers is queried once. A blank key gives an empty text without touching the
  // database.
  QString operator()(const QString& tabela, const QString& chave, const QString& coluna, const QString& valor)
  {
    const QString v = valor.trimmed();
    if (v.isEmpty()) return {};
    // The zero characters keep the three parts apart, so different combinations cannot run
    // together into the same key. `chave` is not part of it: a table and column must always be
    // asked for with the same key column, or the answer of the earlier one would be returned.
    const QString id = tabela + QChar(0) + coluna + QChar(0) + v;
    if (auto it = m_lidos.constFind(id); it != m_lidos.constEnd()) return *it;
    QString r;
    try {
      TConsulta q(m_cn);
      // Table and columns are this file's own names.
      q.setSQL(QStringLiteral("Select First 1 %1 From %2 Where %3 = :PCHAVE").arg(coluna, tabela, chave));
      q.ParamByName(QStringLiteral("PCHAVE")).setAsString(v);
      q.Open();
      if (!q.Eof()) r = q.Fields(0).AsString().trimmed();
    } catch (...) {
      // A look-up this installation does not keep prints blank.
    }
    // Blank results are stored too, whether the row was missing or the statement failed, so the
    // same value is not queried again for the next customer.
    m_lidos.insert(id, r);
    return r;
  }

private:
  TConexaoBanco* m_cn;
  QHash<QString, QString> m_lidos;
};

QString rca_cep(const QString& cep)
{
  // "01310100" prints as "01310-100"; a blank code stays blank instead of leaving a lone hyphen.
  const QString c = cep.trimmed();
  return c.isEmpty() ? QString() : c.left(5) + QLatin1Char('-') + c.mid(5, 3);
}

// Accepts the null pointer FindField gives for a column the selection does not have, and prints it
// like a null date, as an empty text.
QString rca_data(const TCampo* c)
{
  return c && !c->IsNull() ? c->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

QString FNomeTipoCliente(const QString& tipo)
{
  // The position in the list is the code, counted from 1: "3" gives "MPR". Changing the order or
  // inserting a name in the middle would rename the codes that follow.
  static const QStringList nomes = {QStringLiteral("ME"),   QStringLiteral("EPP"), QStringLiteral("MPR"),
                                    QStringLiteral("PRPP"), QStringLiteral("PR"),  QStringLiteral("Opt. Crédito Resumido"),
                                    QStringLiteral("Iss Retido")};
  bool ok = false;
  const int i = tipo.trimmed().toInt(&ok);
  // Text that is not a number, and numbers outside 1 to 7, give an empty name.
  return ok && i >= 1 && i <= nomes.size() ? nomes[i - 1] : QString();
}

QList<TPaginaRelClientes> FPaginasClientesTotal(TConexaoBanco* conexao, TConsulta& selecao, const QString& nomeEmpresa,
                                                const QString& sistema, const QDateTime& emissao)
{
  rca_Paginas p;
  rca_Descricoes desc(conexao);
  const double x = TRlf::kMargem, dir = x + TRlf::kLargura;
  // Reads from the row the query stands on, so it must be called before Next(). A column absent
  // from the selection prints blank instead of stopping the report.
  const auto campo = [&selecao](const char* nome) {
    const TCampo* c = selecao.FindField(QString::fromLatin1(nome));
    return c ? c->AsString().trimmed() : QString();
  };
  // Without a code nothing is printed, not even the description; a code whose description was not
  // found still shows on its own.
  const auto junta = [](const QString& cod, const QString& d) { return cod.isEmpty() ? QString() : cod + QLatin1Char(' ') + d; };
  int registros = 0;
  // Lowest position a line may reach; the checks below compare the end of the next line with it,
  // not its start.
  const double fundo = TRlf::kAlturaPagina - TRlf::kMargem;
  // Opens a page and leaves the cursor 2 mm below the header frame. nova() comes first because it
  // resets `y` and creates the page whose number is printed here.
  const auto cabecalho = [&] {
    p.nova();
    // The page header inside its frame.
    p.traco(x, p.y, TRlf::kLargura, TRlf::kCabecalho, TElc::ElMoldura);
    p.texto(x + 2, p.y + 1.5, 80, QStringLiteral("NomeEmpresa ") + nomeEmpresa);
    p.texto(x + 55, p.y + 1.5, 80, QStringLiteral("Listagem de Clientes"), 10, true, true, Qt::AlignHCenter);
    p.texto(dir - 62, p.y + 1.5, 60, QStringLiteral("Emissão: ") + emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            8, false, false, Qt::AlignRight);
    p.texto(x + 2, p.y + 8, 100, QStringLiteral("NomeSistema ") + sistema);
    p.texto(dir - 42, p.y + 8, 40, QStringLiteral("Página: ") + QString::number(p.paginas.last().Numero), 8, false, false,
            Qt::AlignRight);
    p.y += TRlf::kCabecalho + 2;
  };
  // A text over the whole width, on as many lines as it needs (a sheet that
  // runs past the page goes on on the next one).
  const auto corrido = [&](const QString& texto) {
    // The bottom is tested before each wrapped line, so a long remark can continue over several
    // pages, each with its own header.
    for (const QString& l : TRlf::FQuebraLinhas(texto, TRlf::kLargura - 4)) {
      if (p.y + TRlf::kLinha > fundo) cabecalho();
      p.texto(x + 2, p.y, TRlf::kLargura - 4, l);
      p.y += TRlf::kLinha;
    }
  };
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++registros;
    // Called without testing the space left: every customer begins on a fresh page.
    cabecalho();
    const QString pessoa = campo("PESSOA_FJ");
    const QString cidade = desc(QStringLiteral("Cidades"), QStringLiteral("CodCidade"), QStringLiteral("Cidade"), campo("CODCIDADE"));
    p.linha(QStringLiteral("Código: ") + campo("CODCLIENTE") + QStringLiteral("  Nome: ") + campo("NOME"),
            QStringLiteral("Cliente Desde: ") + rca_data(selecao.FindField(QStringLiteral("DT_CADASTRO"))));
    p.linha(QStringLiteral("Nome Fantasia: ") + campo("NOMEFANTASIA"));
    p.linha(QStringLiteral("Endereço: ") + campo("ENDERECO"),
            QStringLiteral("Estado: ") + campo("ESTADO") + QStringLiteral("  Cep : ") + rca_cep(campo("CEP")));
    p.linha(QStringLiteral("Bairro: ") + campo("BAIRRO"), QStringLiteral("Cod. Cidade : ") + junta(campo("CODCIDADE"), cidade));
    p.linha(QStringLiteral("Telefone: ") + campo("FONE") + QStringLiteral("  Fax: ") + campo("FAX"),
            QStringLiteral("Contato: ") + campo("CONTATO"));
    p.linha({}, QStringLiteral("Data Nasc.: ") + rca_data(selecao.FindField(QStringLiteral("DT_NASCIMENTO"))));
    // Only "F" prints as a natural person; any other content, blank included, prints as a company.
    p.linha(QStringLiteral("Tipo Pessoa: ") + (pessoa == u"F" ? QStringLiteral("Física") : QStringLiteral("Jurídica")) +
              QStringLiteral("  Insc. Estadual: ") + campo("INSCEST"),
            QStringLiteral("CGC/CPF: ") + TRlf::FFormataCgcCpf(campo("CGCCPF"), pessoa));
    p.linha(QStringLiteral("Status: ") +
              junta(campo("CODCLASCLI"), desc(QStringLiteral("ClasCli"), QStringLiteral("CodClasCli"), QStringLiteral("Descricao"),
                                              campo("CODCLASCLI"))),
            QStringLiteral("Segmento: ") +
              junta(campo("CODSEGMENTO"), desc(QStringLiteral("CadSegm"), QStringLiteral("CodSegmento"),
                                               QStringLiteral("Descricao"), campo("CODSEGMENTO"))));
    p.linha(QStringLiteral("Vendedor: ") + junta(campo("CODVENDEND1"), desc(QStringLiteral("Vendend"), QStringLiteral("CodVendedor"),
                                                                           QStringLiteral("Nome"), campo("CODVENDEND1"))),
            QStringLiteral("Transpt.: ") + junta(campo("CODTRANSPT"), desc(QStringLiteral("Transpt"), QStringLiteral("CodTranspt"),
                                                                          QStringLiteral("Nome"), campo("CODTRANSPT"))));
    p.linha(QStringLiteral("Pr. Pagto.: ") + junta(campo("CODPRAZO"), desc(QStringLiteral("CondPag"), QStringLiteral("CodPrazo"),
                                                                          QStringLiteral("Descricao"), campo("CODPRAZO"))),
            QStringLiteral("E-Mail: ") + campo("EMAIL"));
    p.linha(QStringLiteral("Ct. Contábil: ") + campo("CTCTBRED"), QStringLiteral("Home Page: ") + campo("HOMEPAGE"));
    p.linha(QStringLiteral("Dados Complementares ") + QString(60, QLatin1Char('-')));
    p.linha(QStringLiteral("Rota: ") + junta(campo("CODROTA"), desc(QStringLiteral("Rotas"), QStringLiteral("CodRota"),
                                                                    QStringLiteral("NomeRota"), campo("CODROTA"))));
    p.linha(QStringLiteral("Tipo Venda: ") + junta(campo("TIPOVENDA"), desc(QStringLiteral("TipoVenda"), QStringLiteral("CodTVenda"),
                                                                           QStringLiteral("Descricao"), campo("CODTVENDA"))));
    p.linha(QStringLiteral("Tipo Cliente: ") + junta(campo("TIPOCLIENTE"), FNomeTipoCliente(campo("TIPOCLIENTE"))));
    // Status and segment appear a second time, now from the selection's own DCLASCLI and DESCRICAO
    // columns instead of the look-ups used above.
    p.linha(QStringLiteral("Status: ") + campo("DCLASCLI"));
    p.linha(QStringLiteral("Segmento: ") + campo("DESCRICAO"));
    p.linha(campo("CAMPOLIVRE1"), campo("CAMPOLIVRE2"));
    p.linha(campo("CAMPOLIVRE3"));
    p.linha(campo("CAMPOLIVRE4"));
    // The billing and delivery addresses share this layout and differ only in the title and the
    // columns passed in.
    const auto endereco = [&](const QString& titulo, const char* end, const char* bairro, const char* estado, const char* cep,
                              const char* codCidade) {
      p.linha(QString(20, QLatin1Char('-')) + QStringLiteral(" < ") + titulo + QStringLiteral(" > ") + QString(20, QLatin1Char('-')));
      p.linha(QStringLiteral("Endereço : ") + campo(end));
      p.linha(QStringLiteral("Bairro : ") + campo(bairro),
              QStringLiteral("Estado : ") + campo(estado) + QStringLiteral("  Cep : ") + rca_cep(campo(cep)));
      p.linha(QStringLiteral("Cidade : ") +
              junta(campo(codCidade), desc(QStringLiteral("Cidades"), QStringLiteral("CodCidade"), QStringLiteral("Cidade"),
                                           campo(codCidade))));
    };
    endereco(QStringLiteral("Endereço de Cobrança"), "ENDERECOCOB", "BAIRROCOB", "ESTADOCOB", "CEPCOB", "CODCIDADECOB");
    endereco(QStringLiteral("Endereço de Entrega"), "ENDERECOENT", "BAIRROENT", "ESTADOENT", "CEPENT", "CODCIDADEENT");
    corrido(QStringLiteral("Observação : ") + campo("OBSERVACAO"));
    QString grupos;
    // GRUPOSPRODUTO holds codes separated by slashes: "3/7/" gives two look-ups and prints the two
    // descriptions, each followed by a slash. Empty parts are skipped, so doubled or trailing
    // slashes add nothing.
    for (const QString& g : campo("GRUPOSPRODUTO").split(QLatin1Char('/'), Qt::SkipEmptyParts))
      grupos += desc(QStringLiteral("GruProd"), QStringLiteral("CodGrupo"), QStringLiteral("Descricao"), g) + QLatin1Char('/');
    corrido(QStringLiteral("Grupos de Produtos ") + grupos);
    if (p.y + 2 > fundo) cabecalho();
    p.traco(x, p.y, dir, p.y);
    p.y += 2;
  }
  // An empty selection has opened no page yet. A bare one without header is added so that the
  // count of 0 below has a page to go on.
  if (p.paginas.isEmpty()) p.nova();
  if (p.y + TRlf::kLinha > fundo) cabecalho();
  p.texto(x + 2, p.y, 100, QStringLiteral("Total de registros ..: ") + QString::number(registros));
  return p.paginas;
}

QList<TPaginaRelClientes> FPaginasClientesParcial(TConexaoBanco* conexao, TConsulta& selecao,
                                                  const QString& nomeEmpresa, const QDateTime& emissao)
{
  rca_Paginas p;
  rca_Descricoes desc(conexao);
  const double x = TRlf::kMargem, dir = x + TRlf::kLargura, fundo = TRlf::kAlturaPagina - TRlf::kMargem;
  // Left edges of the middle and right columns; the texts of a block line up on them.
  const double c2 = x + 70, c3 = x + 130;
  const auto cabecalho = [&] {
    p.nova();
    p.texto(x, p.y, TRlf::kLargura, nomeEmpresa, 12, true, false, Qt::AlignHCenter);
    p.y += 7;
    p.texto(x, p.y, 50, emissao.toString(QStringLiteral("dd/MM/yyyy")));
    p.texto(x + 50, p.y, 90, QStringLiteral("Relatório Parcial de Clientes"), 10, true, false, Qt::AlignHCenter);
    p.texto(dir - 40, p.y, 40, QStringLiteral("Página: ") + QString::number(p.paginas.last().Numero), 8, false, false,
            Qt::AlignRight);
    p.y += 7;
  };
  const auto campo = [&selecao](const char* nome) {
    const TCampo* c = selecao.FindField(QString::fromLatin1(nome));
    return c ? c->AsString().trimmed() : QString();
  };
  // Space a whole customer block needs: its ten lines plus 3 mm, which covers the 1.5 mm left
  // under the rule. Adding a line to the block means raising the 10, or the last lines could run
  // past the bottom margin.
  const double altura = 10 * TRlf::kLinha + 3;
  // The header is drawn before the loop, so an empty selection still gives a titled page with a
  // count of 0.
  cabecalho();
  int registros = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++registros;
    // The whole block is tested at once, which keeps a customer from being split between two
    // pages.
    if (p.y + altura > fundo) cabecalho();
    p.traco(x, p.y, dir, p.y);
    p.y += 1.5;
    // Writes up to three cells on the current line and then moves down, even when all of them are
    // empty. Each width stops short of the next column.
    const auto linha = [&](const QString& a, const QString& b = {}, const QString& c = {}) {
      if (!a.isEmpty()) p.texto(x + 1, p.y, c2 - x - 2, a);
      if (!b.isEmpty()) p.texto(c2, p.y, c3 - c2 - 1, b);
      if (!c.isEmpty()) p.texto(c3, p.y, dir - c3, c);
      p.y += TRlf::kLinha;
    };
    const QString segmento = desc(QStringLiteral("CadSegm"), QStringLiteral("CodSegmento"), QStringLiteral("Descricao"),
                                  campo("CODSEGMENTO"));
    linha(QStringLiteral("Razão Social: ") + campo("CODCLIENTE") + QLatin1Char(' ') + campo("NOME"));
    linha(QStringLiteral("Nome Fantasia: ") + campo("NOMEFANTASIA"));
    linha(QStringLiteral("CGC: ") + TRlf::FFormataCgcCpf(campo("CGCCPF"), campo("PESSOA_FJ")),
          QStringLiteral("Inscrç./C.I.: ") + campo("INSCEST"), QStringLiteral("Bairro: ") + campo("BAIRRO"));
    linha(QStringLiteral("Endereco: ") + campo("ENDERECO"), {}, QStringLiteral("Estado: ") + campo("ESTADO"));
    linha(QStringLiteral("Cidade: ") + desc(QStringLiteral("Cidades"), QStringLiteral("CodCidade"), QStringLiteral("Cidade"),
                                            campo("CODCIDADE")),
          QStringLiteral("Implantação: ") + rca_data(selecao.FindField(QStringLiteral("DT_CADASTRO"))),
          QStringLiteral("Classe: ") + desc(QStringLiteral("ClasCli"), QStringLiteral("CodClasCli"), QStringLiteral("Descricao"),
                                            campo("CODCLASCLI")));
    linha(QStringLiteral("CEP: ") + rca_cep(campo("CEP")), QStringLiteral("Fones: ") + campo("FONE"),
          QStringLiteral("FAX: ") + campo("FAX") + QStringLiteral("  Cel: ") + campo("PREFIXCELULAR") + QLatin1Char(' ') +
            campo("CELULAR"));
    linha(QStringLiteral("Contato: ") + campo("CONTATO"), QStringLiteral("Status: ") + campo("DCLASCLI"));
    // Unlike the codes in the full report, the segment code is left out when its description was
    // not found.
    linha(QStringLiteral("E-Mail: ") + campo("EMAIL"),
          QStringLiteral("Segmento: ") + (segmento.isEmpty() ? QString() : campo("CODSEGMENTO") + QStringLiteral(" - ") + segmento));
    // The remark: a box of two lines from the middle column to the right
    // edge, beside "Site:" and "Bloqueado:", the text wrapped in it.
    const QStringList observacao =
      TRlf::FQuebraLinhas(QStringLiteral("Observação: ") + campo("OBSERVACAO").simplified(), dir - c2);
    linha(QStringLiteral("Site: ") + campo("HOMEPAGE"));
    // linha() has already moved the cursor down, so one line height is taken off to put the remark
    // beside "Site:". value(0) and value(1) give an empty text when the remark is shorter; lines
    // after the second are not printed.
    p.texto(c2, p.y - TRlf::kLinha, dir - c2, observacao.value(0));
    linha(QStringLiteral("Bloqueado: ") + campo("CLIBLOQUEADO"));
    p.texto(c2, p.y - TRlf::kLinha, dir - c2, observacao.value(1));
  }
  // The last block may end right at the bottom margin, so the total gets its own test and, if
  // needed, a page of its own.
  if (p.y + TRlf::kLinha > fundo) cabecalho();
  p.texto(x + 1, p.y + 1, 100, QStringLiteral("Total de registros ..: ") + QString::number(registros));
  return p.paginas;
}
